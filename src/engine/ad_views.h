#pragma once
// What the local ad network draws: the full-screen advertisement and the banner strip, made of the
// interface widgets so that the desktop face draws them and the headless one lays them out.

#include <functional>
#include <string>

#include "platform/ad_sdk.h"
#include "platform/component.h"
#include "platform/ui_text.h"

namespace el {

class Button;

/// A full-screen advertisement on the screen: a backdrop that takes every press, a title, a
/// picture, and in the top right a countdown that turns into the close button ("close"). It counts
/// real time, so it stands still while the application is paused. Tells the network when the
/// countdown ends and when the player closes it, then removes itself.
class AdScreen : public Component {
public:
    /// Opens a screen on a new root object "Ad" that survives scene loads; it says whether the
    /// advertisement was asked for as `personalised` (the object "Ad/kind").
    static AdScreen& Open(Scene& scene, LocalAdNetwork& network, bool rewarded,
                          std::string adUnitId, double seconds, bool personalised);

protected:
    void Update() override;

private:
    void Build(bool rewarded, bool personalised);
    void ShowCountdown();
    void Close();

    Handle<LocalAdNetwork> _network;
    bool _rewarded = false;
    std::string _adUnitId;
    double _remaining = 0;
    Text* _countdown = nullptr;
    Text* _caption = nullptr;
    GameObject* _countdownBadge = nullptr;
    GameObject* _close = nullptr;
};

/// Makes the banner strip on a new root object "Banner" that survives scene loads: a bar across the
/// bottom centre in `color`, calling `clicked` when pressed.
GameObject& MakeBannerView(Scene& scene, Color color, std::function<void()> clicked);

}  // namespace el
