/*
 * Builds interface pieces as child objects of a given parent, from plain rectangles up to whole
 * modal cards. `Place` gives an object its portrait rectangle, and panels, icons and labels add
 * one component to it; buttons and cards are composed from those. Landscape is a second placement
 * stored on the same rectangle, so it is set after the portrait one and the latest call wins.
 * Button helpers share one convention: the face is the first child of the button's object.
 */
#include "content/ui_kit.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/ui_canvas.h"
#include "ui/menu_animation.h"

namespace exitlane::kit {

namespace {

/// How far a raised button's face stands above its base.
constexpr float kRaise = 12;
constexpr float kCardRadius = 56;
/// Bold capitals of DejaVu Sans are about this wide for their size.
constexpr float kCapitalWidth = 0.75f;

/// The largest size up to `largest` at which `text` fits on one line of `width`.
float FittingSize(const std::string& text, float width, float largest) {
    // Sizes by character count, not by measuring: "PASTE" in 408 could be 408 / (0.75 * 5) =
    // 108.8, so a `largest` of 63 decides. Counting an empty text as one character avoids dividing
    // by zero. `size()` counts bytes, so multi-byte characters make the result smaller.
    return std::min(largest, width / (kCapitalWidth * std::max<size_t>(text.size(), 1)));
}

}  // namespace

el::Color Darker(el::Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

el::Color InkOn(el::Color background) {
    // Relative luminance, roughly: white reads on the darker half, ink on the lighter.
    auto linear = [](float c) { return c * c; };
    // Squaring stands in for the exact gamma curve. `kGreen` comes to about 0.20 and gets white,
    // `kGrey` to about 0.57 and gets ink. Alpha plays no part.
    float luminance = 0.2126f * linear(background.r) + 0.7152f * linear(background.g) +
                      0.0722f * linear(background.b);
    return luminance < 0.3f ? palette::kWhite : palette::kInk;
}

// The reserved strips are in reference units and are scaled to pixels here. At a scale of 1,
// 1080x1920 gives {0, 190, 1080, 1170} and 1920x1080 gives {560, 190, 800, 690}. A square screen
// counts as portrait.
el::Rect LotRoom(int screenWidth, int screenHeight) {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float scale = el::Canvas::ScaleFactor(screenWidth, screenHeight);
    float bottom = kBannerRoom * scale;
    if (screenWidth > screenHeight) {
        float side = kLandscapeSideRoom * scale;
        return {side, bottom, w - 2 * side, h - kLandscapeHudRoom * scale - bottom};
    }
    return {0, bottom, w, h - kHudRoom * scale - bottom};
}

void InLandscape(el::GameObject& object, Spot spot) {
    el::RectTransform& rect = el::ui::RectTransformOf(object);
    rect.landscape =
        el::RectTransform::Placement{spot.anchor, spot.anchor, rect.pivot, spot.offset, spot.size};
}

// Copies the portrait anchors and size as they are now, so call it once those are final; a later
// change to them does not reach landscape.
void MoveInLandscape(el::GameObject& object, el::Vec2 offset) {
    el::RectTransform& rect = el::ui::RectTransformOf(object);
    rect.landscape = el::RectTransform::Placement{rect.anchorMin, rect.anchorMax, rect.pivot,
                                                  offset, rect.sizeDelta};
}

void CardInLandscape(el::GameObject& card, el::Vec2 size) {
    // Centred in the room above the banner where it fits, else with its ribbon just under the
    // top of the shortest screen.
    constexpr float kShortest = 1080, kRibbonAbove = 75, kTopMargin = 10;
    // Offsets from the screen's centre: the room above the banner is centred at 95, and the
    // highest allowed centre is 455 less half the card's height. The two meet at a height of 720;
    // a taller card sits lower, for example 65 at 780.
    float roomCentre = (kBannerRoom + kShortest) / 2 - kShortest / 2;
    float highest = kShortest / 2 - kTopMargin - kRibbonAbove - size.y / 2;
    InLandscape(card, Sized(size, {0, std::min(roomCentre, highest)}));
}

el::GameObject& Place(el::GameObject& parent, const std::string& name, Spot spot) {
    el::GameObject& go = parent.scene().CreateObject(name, &parent);
    auto& rect = go.AddComponent<el::RectTransform>();
    rect.anchorMin = rect.anchorMax = spot.anchor;
    rect.sizeDelta = spot.size;
    rect.anchoredPosition = spot.offset;
    return go;
}

el::GameObject& Fill(el::GameObject& parent, const std::string& name) {
    el::GameObject& go = parent.scene().CreateObject(name, &parent);
    go.AddComponent<el::RectTransform>().Stretch();
    return go;
}

el::Image& Panel(el::GameObject& parent, const std::string& name, Spot spot, el::Color color,
                 float cornerRadius) {
    auto& image = Place(parent, name, spot).AddComponent<el::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

el::Image& Icon(el::GameObject& parent, const std::string& name, const std::string& picture,
                Spot spot, el::Color color) {
    auto& image = Place(parent, name, spot).AddComponent<el::Image>();
    image.picture = picture;
    image.color = color;
    return image;
}

el::Text& Label(el::GameObject& parent, const std::string& name, const std::string& text, Spot spot,
                float fontSize, el::Color color, el::Alignment alignment) {
    auto& label = Place(parent, name, spot).AddComponent<el::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.bold = true;
    return label;
}

el::Button& RaisedButton(el::GameObject& parent, const std::string& name, Spot spot,
                         el::Color color, float cornerRadius) {
    el::Image& base = Panel(parent, name, spot, Darker(color), cornerRadius);
    el::GameObject& face = Fill(base.gameObject(), "Face");
    auto& rect = *face.GetComponent<el::RectTransform>();
    // The face is 12 shorter than its base and moved up by 6, so the top edges meet and 12 of the
    // darker base shows below. At a height of 150 the face runs from -63 to 75.
    rect.sizeDelta = {0, -kRaise};
    rect.anchoredPosition = {0, kRaise / 2};
    auto& faceImage = face.AddComponent<el::Image>();
    faceImage.color = color;
    faceImage.cornerRadius = cornerRadius;
    return base.gameObject().AddComponent<el::Button>();
}

// Works only for buttons made by `RaisedButton`, which adds the face before anything else. Another
// child put in front of it would be taken for the face.
el::GameObject& ButtonFace(el::Button& button) {
    return *button.gameObject().children().front();
}

el::Text& ButtonLabel(el::Button& button) {
    for (const auto& child : ButtonFace(button).children())
        if (auto* text = child->GetComponent<el::Text>())
            return *text;
    return ButtonFace(button).AddComponent<el::Text>();
}

el::Button& RoundButton(el::GameObject& parent, const std::string& name, Spot spot, el::Color color,
                        const std::string& picture) {
    // A radius of half the width makes a circle only when `spot` is square.
    el::Button& button = RaisedButton(parent, name, spot, color, spot.size.x / 2);
    float side = spot.size.x * 0.55f;
    Icon(ButtonFace(button), "Icon", picture, Sized({side, side}), InkOn(color));
    return button;
}

el::Button& PillButton(el::GameObject& parent, const std::string& name, Spot spot, el::Color color,
                       const std::string& label, const std::string& picture) {
    el::Button& button = RaisedButton(parent, name, spot, color, spot.size.y / 2);
    el::GameObject& face = ButtonFace(button);
    if (picture.empty()) {
        float fontSize =
            FittingSize(label, spot.size.x * 0.85f, std::min(spot.size.y * 0.42f, 72.0f));
        Label(face, "Label", label, Sized(spot.size), fontSize, InkOn(color));
        return button;
    }
    // The icon is centred 0.62 of the height from the left edge, and the label gets the width less
    // one height, shifted right. For 480x150 the icon ends at -109.5 from the centre, and the
    // text, held to 85% of its 330, starts near -95.
    float side = spot.size.y * 0.5f;
    float labelWidth = spot.size.x - spot.size.y;
    float fontSize = FittingSize(label, labelWidth * 0.85f, std::min(spot.size.y * 0.42f, 72.0f));
    el::Color ink = picture == "coin" ? palette::kWhite : InkOn(color);  // the coin keeps its gold
    Icon(face, "Icon", picture, At(anchor::kLeft, {side, side}, {spot.size.y * 0.62f, 0}), ink);
    Label(face, "Label", label, Sized({labelWidth, spot.size.y}, {spot.size.y * 0.3f, 0}), fontSize,
          InkOn(color));
    return button;
}

TweenStat Tween(AnimationTypes type, el::Vec3 from, el::Vec3 to, float duration, el::Ease ease,
                float delay) {
    TweenStat stat;
    stat._animationType = type;
    stat._from = from;
    stat._to = to;
    stat._duration = duration;
    stat._easeType = ease;
    stat._delay = delay;
    return stat;
}

TweenUI& Animate(el::GameObject& object, TweenStat onEnable, TweenStat onDisable) {
    auto& tween = object.AddComponent<TweenUI>();
    tween._ignoreTimeScale = true;
    tween._onEnable = onEnable;
    tween._onDisable = onDisable;
    return tween;
}

el::Button& CloseButton(el::GameObject& card, const std::string& name) {
    // The centre lies 24 inside the corner and the radius is 66, so the button stands out 42 past
    // both edges.
    return RoundButton(card, name,
                       At(anchor::kTopRight, {kSmallestControl, kSmallestControl}, {-24, -24}),
                       palette::kPink, "close");
}

// `menu` must already carry a `MenuAnimation`, which is used unchecked. Callers add their contents
// to the returned card, not to the menu, so that they scale with it.
el::GameObject& ModalCard(el::GameObject& menu, el::Vec2 size, const std::string& title,
                          el::Color ribbonColor) {
    auto& animation = *menu.GetComponent<MenuAnimation>();

    el::GameObject& backdrop = Fill(menu, "Backdrop");
    auto& shade = backdrop.AddComponent<el::Image>();
    shade.color = palette::kBackdrop;
    // Lets the shade take presses that miss the card, so they do not reach what lies behind.
    shade.raycastTarget = true;
    animation._objectToAnimate.push_back(Animate(
        backdrop, Tween(AnimationTypes::Fade, {0, 0, 0}, {1, 0, 0}, 0.2f, el::Ease::OutQuad),
        Tween(AnimationTypes::Fade, {1, 0, 0}, {0, 0, 0}, 0.2f, el::Ease::InQuad)));

    el::Image& card = Panel(menu, "Card", Sized(size), palette::kPaper, kCardRadius);
    // A default at the portrait size. A card taller than `kLandscapeCardHeight` needs another call
    // with a lower height, which replaces this one.
    CardInLandscape(card.gameObject(), size);
    animation._objectToAnimate.push_back(
        Animate(card.gameObject(),
                Tween(AnimationTypes::Scale, {0.6f, 0.6f, 1}, {1, 1, 1}, 0.35f, el::Ease::OutBack),
                Tween(AnimationTypes::Scale, {1, 1, 1}, {0, 0, 1}, 0.2f, el::Ease::InBack)));

    // The ribbon is centred on the card's top edge, so half of its 150 stands above: the 75 that
    // `CardInLandscape` allows for. Change both together.
    float ribbonWidth = size.x * 0.8f;
    el::Image& ribbon =
        Panel(card.gameObject(), "Title", At(anchor::kTop, {ribbonWidth, 150}), ribbonColor, 75);
    Label(ribbon.gameObject(), "Text", title, Sized({ribbonWidth, 150}),
          FittingSize(title, ribbonWidth * 0.9f, 72), InkOn(ribbonColor));
    return card.gameObject();
}

}  // namespace exitlane::kit
