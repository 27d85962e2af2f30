/*
 * Builds the local ad network's full-screen advertisement and its banner from interface widgets,
 * each under a root object of its own. Opening an advertisement sets its fields, then makes the
 * widgets; frame updates then run the countdown, and at its end the close button replaces the
 * badge and the network is told. The network is held through a handle and checked for null before
 * each call, so the screen still counts down and closes without it.
 */
#include "engine/ad_views.h"

#include <cmath>

#include "platform/application.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace el {

namespace {

constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
constexpr Color kAccent{0.98f, 0.75f, 0.18f, 1};
// Black at 55% opacity, so what lies behind still shows through.
constexpr Color kBadge{0, 0, 0, 0.55f};
constexpr Color kWhite{1, 1, 1, 1};

/// A child of `parent` pinned at `anchor` of it, at `size`, offset by `position`.
GameObject& Pinned(Scene& scene, GameObject& parent, const char* name, Vec2 anchor, Vec2 size,
                   Vec2 position = {}) {
    GameObject& go = scene.CreateObject(name, &parent);
    auto& rect = go.AddComponent<RectTransform>();
    rect.Pin(anchor, size);
    rect.anchoredPosition = position;
    return go;
}

// The reference returned lets Build keep the two texts that change during the countdown; other
// callers drop it.
Text& Label(GameObject& go, std::string text, float size, bool bold = false) {
    auto& label = go.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = kWhite;
    label.bold = bold;
    return label;
}

Image& Fill(GameObject& go, Color color, float cornerRadius = 0, std::string picture = {}) {
    auto& image = go.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.picture = std::move(picture);
    return image;
}

}  // namespace

AdScreen& AdScreen::Open(Scene& scene, LocalAdNetwork& network, bool rewarded, std::string adUnitId,
                         double seconds, bool personalised) {
    GameObject& root = scene.CreateObject("Ad");
    scene.DontDestroyOnLoad(root);
    // Higher than the banner's 900, so the advertisement ranks above a banner that is up at the
    // same time.
    root.AddComponent<Canvas>().sortingOrder = 1000;
    auto& screen = root.AddComponent<AdScreen>();
    screen._network = &network;
    screen._rewarded = rewarded;
    screen._adUnitId = std::move(adUnitId);
    screen._remaining = seconds;
    // Must come after the fields are set: Build ends by showing the countdown, which reads
    // `_rewarded` and `_remaining`.
    screen.Build(rewarded, personalised);
    return screen;
}

void AdScreen::Build(bool rewarded, bool personalised) {
    Scene& s = scene();
    GameObject& backdrop = s.CreateObject("backdrop", &gameObject());
    backdrop.AddComponent<RectTransform>().Stretch();
    Fill(backdrop, kBackdrop).raycastTarget = true;
    // A press on the backdrop counts as a click on the advertisement, and the screen stays open.
    backdrop.AddComponent<Button>().onClick.AddListener([this] {
        if (LocalAdNetwork* network = _network.Get())
            network->Clicked(_rewarded, _adUnitId);
    });

    // A column about the centre, short enough for a screen held sideways.
    constexpr Vec2 kCentre{0.5f, 0.5f};
    Label(Pinned(s, gameObject(), "title", kCentre, {1000, 120}, {0, 330}),
          rewarded ? "Rewarded video" : "Advertisement", 72, true);
    Fill(Pinned(s, gameObject(), "picture", kCentre, {300, 300}, {0, 100}), kAccent, 0, "video");
    _caption = &Label(Pinned(s, gameObject(), "caption", kCentre, {1000, 100}, {0, -120}), "", 48);
    Label(Pinned(s, gameObject(), "network", kCentre, {1000, 80}, {0, -210}),
          std::string(LocalAdNetwork::kNetworkName) + " test advertisement", 40);
    Label(Pinned(s, gameObject(), "kind", kCentre, {1000, 70}, {0, -290}),
          personalised ? "Personalised" : "Not personalised", 40);

    _countdownBadge = &Pinned(s, gameObject(), "countdown", {1, 1}, {150, 150}, {-24, -24});
    // A radius of 75 is half the badge's 150, which makes it a circle.
    Fill(*_countdownBadge, kBadge, 75);
    GameObject& number = s.CreateObject("number", _countdownBadge);
    number.AddComponent<RectTransform>().Stretch();
    _countdown = &Label(number, "", 64, true);

    // Has the same anchor, size and offset as the countdown badge, so it appears exactly where the
    // badge was.
    _close = &Pinned(s, gameObject(), "close", {1, 1}, {150, 150}, {-24, -24});
    Fill(*_close, kBadge, 75);
    _close->AddComponent<Button>().onClick.AddListener([this] { Close(); });
    GameObject& cross = s.CreateObject("icon", _close);
    cross.AddComponent<RectTransform>().Stretch(35);
    Fill(cross, kWhite, 0, "close");
    // Hidden until Update ends the countdown, so the player cannot close the advertisement early.
    _close->SetActive(false);
    // Fills the two labels made empty above, so both pointers must be set by now.
    ShowCountdown();
}

void AdScreen::ShowCountdown() {
    // Rounds up, so 4.2 seconds left reads "5". The small subtraction absorbs floating-point
    // error: 3.0000000001 reads "3", not "4".
    int seconds = static_cast<int>(std::ceil(_remaining - 1e-9));
    _countdown->text = std::to_string(seconds);
    _caption->text = _rewarded ? "Reward in " + std::to_string(seconds) + " s"
                               : "You can close this ad in " + std::to_string(seconds) + " s";
}

void AdScreen::Update() {
    if (_remaining <= 0)
        return;
    scene().application().KeepAwake();  // the countdown's text changes as it counts
    _remaining -= scene().time().unscaledDeltaTime();
    // The same tolerance as in ShowCountdown, so a leftover of rounding error ends the countdown
    // instead of showing "0" for a frame.
    if (_remaining > 1e-9) {
        ShowCountdown();
        return;
    }
    // Set to exactly zero so that the check at the top stops later frames from reporting the end
    // again.
    _remaining = 0;
    _countdownBadge->SetActive(false);
    _close->SetActive(true);
    _caption->text = _rewarded ? "Reward granted" : "";
    if (LocalAdNetwork* network = _network.Get())
        network->CountdownEnded(_rewarded, _adUnitId);
}

// Runs only from the close button's listener, so the network hears of the countdown's end before
// it hears of the closing.
void AdScreen::Close() {
    scene().Destroy(gameObject());
    if (LocalAdNetwork* network = _network.Get())
        network->Closed(_rewarded, _adUnitId);
}

// Returns the root rather than the strip, so a caller that destroys it removes the canvas, strip
// and label together.
GameObject& MakeBannerView(Scene& scene, Color color, std::function<void()> clicked) {
    GameObject& root = scene.CreateObject("Banner");
    scene.DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().sortingOrder = 900;
    GameObject& strip = Pinned(scene, root, "strip", {0.5f, 0}, {1080, 160});
    Fill(strip, color);
    strip.AddComponent<Button>().onClick.AddListener(std::move(clicked));
    // The label on a dark tag of its own, so that it reads whatever colour the strip is given.
    GameObject& text = scene.CreateObject("label", &strip);
    text.AddComponent<RectTransform>().Stretch(20);
    Fill(text, kBadge, 40);
    Label(text, "AD  \xC2\xB7  Exit Lane test banner", 40);
    return root;
}

}  // namespace el
