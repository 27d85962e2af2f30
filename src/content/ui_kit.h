#pragma once
// The pieces the game's screens are made of: the palette, placed rectangles, labels, icons,
// raised buttons, modal cards and their tweens. Sizes and positions are in the canvas's
// reference units (a 1080x1920 portrait screen).

#include <string>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui.h"
#include "ui/tween_ui.h"

namespace exitlane::kit {

namespace palette {
// The hues that carry white text and icons are deep enough for white to read on them at 4.5:1 or
// more; gold and grey are light and carry ink.
inline constexpr el::Color kInk{0.14f, 0.20f, 0.31f, 1};
inline constexpr el::Color kMutedInk{0.33f, 0.38f, 0.48f, 1};
inline constexpr el::Color kWhite{1, 1, 1, 1};
inline constexpr el::Color kPaper{0.96f, 0.97f, 1.00f, 1};
inline constexpr el::Color kBackdrop{0.05f, 0.08f, 0.16f, 0.62f};
inline constexpr el::Color kHudPill{0.08f, 0.12f, 0.22f, 0.8f};
inline constexpr el::Color kGreen{0.10f, 0.52f, 0.26f, 1};
inline constexpr el::Color kBlue{0.13f, 0.40f, 0.85f, 1};
inline constexpr el::Color kOrange{0.75f, 0.33f, 0.02f, 1};
inline constexpr el::Color kPurple{0.50f, 0.30f, 0.90f, 1};
inline constexpr el::Color kPink{0.82f, 0.18f, 0.33f, 1};
inline constexpr el::Color kGold{1.00f, 0.78f, 0.24f, 1};
inline constexpr el::Color kGrey{0.72f, 0.76f, 0.82f, 1};
}  // namespace palette

/// The colour darkened to `factor` of its brightness.
el::Color Darker(el::Color color, float factor = 0.78f);
/// The colour for text and icons on `background`: white on the deep hues, ink on the light ones.
el::Color InkOn(el::Color background);

/// The smallest side of anything pressed, and the smallest text size: on the narrowest phone (360
/// CSS px across 1080 units) they come out at 44 and 12 CSS px.
inline constexpr float kSmallestControl = 132;
inline constexpr float kSmallestText = 36;

/// Kept free at the top of the screen for the HUD: its counters and the two rows of round buttons
/// under them.
inline constexpr float kHudRoom = 560;
/// Kept free at the bottom of the screen for the banner advertisement.
inline constexpr float kBannerRoom = 190;
/// On a screen wider than tall the round buttons stand in columns at the sides and the start
/// button beside the lot: the top keeps only the counters' row, and each side this much.
inline constexpr float kLandscapeHudRoom = 200;
inline constexpr float kLandscapeSideRoom = 560;

/// The part of a screen of this size in pixels (origin bottom-left) that the lot may fill: clear
/// of the HUD, the start button and the banner.
el::Rect LotRoom(int screenWidth, int screenHeight);

/// Anchor points of a parent's rectangle.
namespace anchor {
inline constexpr el::Vec2 kCenter{0.5f, 0.5f};
inline constexpr el::Vec2 kTop{0.5f, 1};
inline constexpr el::Vec2 kBottom{0.5f, 0};
inline constexpr el::Vec2 kTopLeft{0, 1};
inline constexpr el::Vec2 kTopRight{1, 1};
inline constexpr el::Vec2 kLeft{0, 0.5f};
inline constexpr el::Vec2 kRight{1, 0.5f};
}  // namespace anchor

/// Where a rectangle goes: its centre `offset` from the `anchor` point of its parent.
struct Spot {
    el::Vec2 anchor = anchor::kCenter;
    el::Vec2 size{100, 100};
    el::Vec2 offset;
};

/// The rectangle of `size` centred `offset` from the `anchorPoint` of its parent.
constexpr Spot At(el::Vec2 anchorPoint, el::Vec2 size, el::Vec2 offset = {}) {
    return {anchorPoint, size, offset};
}
/// The rectangle of `size` centred `offset` from the centre of its parent.
constexpr Spot Sized(el::Vec2 size, el::Vec2 offset = {}) {
    return {anchor::kCenter, size, offset};
}

/// Places `object` at `spot` on a screen wider than tall.
void InLandscape(el::GameObject& object, Spot spot);
/// Moves `object`, at its own size, to `offset` from its anchor on a screen wider than tall.
void MoveInLandscape(el::GameObject& object, el::Vec2 offset);
/// On a screen wider than tall a modal card is at most this tall, so that it stands clear of the
/// banner on the shortest screen, 1080 units.
inline constexpr float kLandscapeCardHeight = 790;
/// Gives a modal card the size `size` on a screen wider than tall, and lifts it clear of the
/// banner.
void CardInLandscape(el::GameObject& card, el::Vec2 size);

/// An empty rectangle under `parent`.
el::GameObject& Place(el::GameObject& parent, const std::string& name, Spot spot);
/// A rectangle stretched over `parent`.
el::GameObject& Fill(el::GameObject& parent, const std::string& name);
/// A coloured, rounded rectangle.
el::Image& Panel(el::GameObject& parent, const std::string& name, Spot spot, el::Color color,
                 float cornerRadius);
/// A picture, tinted with `color` (white keeps the picture's own colours).
el::Image& Icon(el::GameObject& parent, const std::string& name, const std::string& picture,
                Spot spot, el::Color color = palette::kWhite);
/// Bold text in its rectangle.
el::Text& Label(el::GameObject& parent, const std::string& name, const std::string& text, Spot spot,
                float fontSize, el::Color color = palette::kWhite,
                el::Alignment alignment = el::Alignment::MiddleCenter);

/// A raised button: a darker base under a face of `color`. The button (and its rectangle) is the
/// returned object's; what it shows goes on its face, `ButtonFace`.
el::Button& RaisedButton(el::GameObject& parent, const std::string& name, Spot spot,
                         el::Color color, float cornerRadius);
/// The face of a raised button, where its icon and label go.
el::GameObject& ButtonFace(el::Button& button);
/// The label on the face of a pill button.
el::Text& ButtonLabel(el::Button& button);
/// A round raised button showing a white icon.
el::Button& RoundButton(el::GameObject& parent, const std::string& name, Spot spot, el::Color color,
                        const std::string& picture);
/// A pill-shaped raised button with a label, and an icon left of it when `picture` is set.
el::Button& PillButton(el::GameObject& parent, const std::string& name, Spot spot, el::Color color,
                       const std::string& label, const std::string& picture = {});

/// A tween setting of the menus' look.
TweenStat Tween(AnimationTypes type, el::Vec3 from, el::Vec3 to, float duration, el::Ease ease,
                float delay = 0);
/// Animates `object` in when shown and out when its menu closes, on real time.
TweenUI& Animate(el::GameObject& object, TweenStat onEnable, TweenStat onDisable);

/// A card's round close button in its top-right corner.
el::Button& CloseButton(el::GameObject& card, const std::string& name);

/// A modal screen on `menu`: a dimmed backdrop that takes the pointer, and a white card of
/// `size` that pops in, its title on a ribbon of `ribbon`; both listed in the menu's closing
/// animation. Answers the card.
el::GameObject& ModalCard(el::GameObject& menu, el::Vec2 size, const std::string& title,
                          el::Color ribbon = palette::kBlue);

}  // namespace exitlane::kit
