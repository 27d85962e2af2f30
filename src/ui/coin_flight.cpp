/*
 * When the component is enabled, it creates every coin at once, transparent, and gives each a
 * tween with its own delay. As a flight starts, its first callback measures both ends; the
 * per-step callback then places, reveals and shrinks the coin, and completion destroys it. The
 * callbacks hold handles and check them, since the objects may be gone by the time they run.
 */
#include "ui/coin_flight.h"

#include <memory>

#include "core/hud_tags.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_layout.h"
#include "platform/ui_rect_transform.h"

namespace exitlane {

namespace {

/// The card pops in first; then one coin after another, each on its way for a little over half a
/// second, along an arc that rises a little.
constexpr float kFirstDelay = 0.45f;
// The last of the 8 coins waits 0.45 + 0.08 * 7 = 1.01 s and lands at 1.61 s.
constexpr float kStagger = 0.08f;
constexpr float kFlightSeconds = 0.6f;
constexpr float kArc = 160;
constexpr float kCoinSide = 90;

}  // namespace

void CoinFlight::OnEnable() {
    el::GameObject* canvas = layer.Get();
    if (!source || !canvas)
        return;
    std::vector<el::GameObject*> wallets = scene().FindObjectsWithTag(hud_tag::kCoins);
    if (wallets.empty())
        return;
    // Where several objects carry the tag, the first one found is the target.
    el::Handle<el::GameObject> from = source, to = wallets.front();
    for (int i = 0; i < kCoins; ++i) {
        el::GameObject& coin = scene().CreateObject("Flying Coin", canvas);
        auto& rect = coin.AddComponent<el::RectTransform>();
        // Both anchors sit at the canvas's zero corner, so the flight can write canvas positions
        // straight into anchoredPosition.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = {kCoinSide, kCoinSide};
        auto& image = coin.AddComponent<el::Image>();
        image.picture = "coin";
        image.color.a = 0;  // hidden until its flight starts
        el::Handle<el::RectTransform> flying(rect);
        el::Handle<el::Image> look(image);
        // Where the flight starts and ends, in the canvas's units, taken when it starts: the card
        // has settled by then.
        auto ends = std::make_shared<std::pair<el::Vec2, el::Vec2>>();
        scene()
            .tweens()
            .Add(
                coin, kFlightSeconds,
                [flying, from, to, ends] {
                    if (!flying)
                        return;
                    const el::Input& input = flying->gameObject().scene().input();
                    // Screen centres are in pixels; dividing by the canvas scale turns them into
                    // the units anchoredPosition uses.
                    float scale =
                        el::Canvas::ScaleFactor(input.screenWidth(), input.screenHeight());
                    if (from && to)
                        *ends = {
                            el::ui::ScreenCenter(*from->GetComponent<el::RectTransform>()) / scale,
                            el::ui::ScreenCenter(*to->GetComponent<el::RectTransform>()) / scale};
                },
                [flying, look, ends](float t) {
                    if (!flying || !look)
                        return;
                    el::Vec2 at = ends->first + (ends->second - ends->first) * t;
                    // 4t(1 - t) is 0 at both ends and 1 halfway, so the coin leaves and arrives
                    // exactly on its ends and peaks 160 units above the straight line; at t = 0.25
                    // the lift is 120.
                    at.y += kArc * 4 * t * (1 - t);
                    flying->anchoredPosition = at;
                    look->color.a = 1;
                    // The scale falls from 1 to 0.6, so a 90-unit coin arrives 54 units wide.
                    float shrink = 1 - 0.4f * t;
                    flying->SetLocalScale({shrink, shrink, 1});
                })
            .SetEase(el::Ease::InOutSine)
            .SetDelay(kFirstDelay + kStagger * i)
            .SetIgnoreTimeScale()
            .OnComplete([flying] {
                if (flying)
                    flying->gameObject().scene().Destroy(flying->gameObject());
            });
    }
}

}  // namespace exitlane
