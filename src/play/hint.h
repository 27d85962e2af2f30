#pragma once

#include <optional>
#include <string_view>

#include "core/singleton.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace el {
class GameObject;
class Text;
class Tween;
}  // namespace el

namespace exitlane {

class Car;

/// The hint a stuck player buys: the car to swipe next, and the sense. The answer comes from the
/// solver, on the lot as it stands now (cars that left are gone, crashed ones stand where they
/// backed off to). A hint costs `price` coins; with too few coins the button offers a rewarded
/// advertisement instead, and the hint shows only once the reward is granted. While it shows, the
/// car pulses and an arrow over it points the sense, until that car is swiped or `kShowSeconds`
/// pass. A lot that no car can leave gets no hint and costs nothing; the button's label says so.
/// The component owns the arrow; the hint button's label is the menu's.
class Hint : public Singleton<Hint> {
public:
    /// How long a hint stays unless its car is swiped first.
    static constexpr float kShowSeconds = 4;
    /// Shown on the hint button while a press found no car that can leave.
    static constexpr std::string_view kNoMoveText = "NO MOVE";

    /// Coins one hint costs; configured (the build configuration's `hintPrice`).
    int price = 30;

    /// The hint on the lot.
    struct Shown {
        el::Handle<Car> car;
        /// +1 towards growing x or z, -1 the other way, as a swipe's sense.
        int sense = 1;
    };
    /// The hint on the lot now, if one is showing.
    const std::optional<Shown>& Showing() const { return _showing; }

    /// Shows the price on `label` (the hint button's) from now on, or why no hint can be had;
    /// with too few coins for the price, `videoMark` shows in its place: the hint then comes with
    /// a rewarded advertisement.
    void ShowPriceOn(el::Text* label, el::GameObject* videoMark);
    /// The hint button. Ignored while a hint shows or an advertisement for one runs, outside
    /// play, and while a car travels its lane (the lot is not settled yet).
    void HandleHintButton();

protected:
    void Update() override;
    void OnDisable() override { Hide(); }

private:
    /// Shows the next move, when there is one, paid from `source` ("coins" or "ad"); else says
    /// that no car can leave. Answers whether a hint shows.
    bool ShowNextMove(std::string_view source);
    void Show(Car& car, int sense);
    void Hide();
    void ShowLabel(std::string_view text);
    /// The price when the coins reach it, else the video mark.
    void ShowCost();

    std::optional<Shown> _showing;
    double _shownAt = 0;
    /// The car's look before it started to pulse.
    el::Vec3 _carSize;
    el::Handle<el::Tween> _pulse;
    el::Handle<el::GameObject> _arrow;
    /// A rewarded advertisement for a hint is running; its reward came.
    bool _adRunning = false;
    bool _rewardGranted = false;
    el::Handle<el::Text> _label;
    el::Handle<el::GameObject> _videoMark;
    /// When the label goes back to the price.
    double _labelUntil = -1;
};

}  // namespace exitlane
