#pragma once
// The ad-mediation SDK: interstitial and rewarded advertisements and a banner, by ad-unit id.
//
//   el::AdSdk& ads = el::Ads();
//   ads.onInitialized.Subscribe([&] { ads.LoadInterstitial(unitId); });
//   ads.interstitial.onLoaded.Subscribe([](const std::string& unit, const el::AdInfo&) { ... });
//   ads.SetSdkKey(key);
//   ads.Initialize();
//
// Every event is raised on the main thread, at the start of a frame or while the pointer is
// handled, never inside the call that caused it. Game code reaches the SDK of the process through
// `Ads()`; start-up installs the local network with its settings, tests install their own.

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace el {

class GameObject;

/// What the network tells about the advertisement an event is about.
struct AdInfo {
    std::string adUnitIdentifier;
    /// The network that served the advertisement.
    std::string networkName;
    /// Where the game showed it; empty when shown without a placement.
    std::string placement;
    /// What the show paid, in US dollars.
    double revenue = 0;
};

/// Why a load or a display failed.
enum class AdErrorCode {
    /// The network had no advertisement to give.
    NoFill,
    /// The network could not be reached.
    NetworkError,
    /// Nothing was loaded for the unit when it was shown.
    AdNotReady,
    /// Another full-screen advertisement is on the screen.
    AlreadyShowing,
    /// A loaded advertisement could not be displayed.
    DisplayFailed,
    /// The SDK has not finished its initialisation.
    NotInitialized,
};

/// The code's name as the SDK spells it: "NoFill", "NetworkError", ...
std::string_view AdErrorCodeName(AdErrorCode code);

/// What a rewarded advertisement grants.
struct AdReward {
    std::string label;
    int amount = 0;
};

/// The events of a full-screen format; the first argument is always the ad-unit id.
struct FullScreenAdEvents {
    Event<const std::string&, const AdInfo&> onLoaded;
    Event<const std::string&, AdErrorCode> onLoadFailed;
    /// A show that could not put the advertisement on the screen.
    Event<const std::string&, AdErrorCode, const AdInfo&> onDisplayFailed;
    /// The advertisement is on the screen.
    Event<const std::string&, const AdInfo&> onDisplayed;
    Event<const std::string&, const AdInfo&> onClicked;
    /// The player closed the advertisement.
    Event<const std::string&, const AdInfo&> onHidden;
    Event<const std::string&, const AdInfo&> onRevenuePaid;
};

struct RewardedAdEvents : FullScreenAdEvents {
    /// The player has watched long enough to earn the reward.
    Event<const std::string&, const AdReward&, const AdInfo&> onReceivedReward;
};

struct BannerAdEvents {
    Event<const std::string&, const AdInfo&> onLoaded;
    Event<const std::string&, AdErrorCode> onLoadFailed;
    Event<const std::string&, const AdInfo&> onClicked;
    Event<const std::string&, const AdInfo&> onRevenuePaid;
};

/// Holds a lifetime, so that those who subscribe to its events can tell whether it is still there
/// before they unsubscribe.
class AdSdk : public Object {
public:
    /// Raised once the initialisation has finished; nothing loads before it.
    Event<> onInitialized;
    FullScreenAdEvents interstitial;
    RewardedAdEvents rewarded;
    BannerAdEvents banner;

    /// The key that identifies the game to the network; it is never written anywhere.
    virtual void SetSdkKey(std::string key) = 0;
    virtual void Initialize() = 0;
    /// Whether the player agreed to personalised advertisements; loads from then on ask for
    /// personalised ones only when true. False until told otherwise.
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
    /// Shows the loaded interstitial; the outcome comes as events.
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;

    virtual void LoadRewarded(std::string_view adUnitId) = 0;
    virtual bool IsRewardedReady(std::string_view adUnitId) const = 0;
    virtual void ShowRewarded(std::string_view adUnitId) = 0;

    /// Creates the banner of the unit across the bottom centre of the screen, hidden, and starts
    /// loading it.
    virtual void CreateBanner(std::string_view adUnitId) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, Color color) = 0;
    /// Shows the banner, as soon as it has loaded.
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;
};

/// The local network's settings, changeable while it runs.
struct AdNetworkSettings {
    /// The chance, 0...1, that a load is filled.
    double fill = 1;
    /// Seconds of real time a load or the initialisation takes.
    double latency = 0.5;
    /// Seconds a full-screen advertisement counts down before it can be closed.
    double adLength = 5;
    /// The next load fails with a network error (then the switch goes off).
    bool failNextLoad = false;
    /// The next show of a loaded advertisement fails to display (then the switch goes off).
    bool failNextDisplay = false;
    /// US dollars paid per show.
    double revenue = 0.01;

    /// Sets the setting of that name, as `exitlane sim` and the build configuration name them:
    /// "fill", "latency", "ad-length", "fail-next-load", "fail-next-display", "revenue". The
    /// switches take 0 or 1. Answers an error text for an unknown name or a value out of range.
    std::expected<void, std::string> Set(std::string_view name, double value);
};

/// How many loads (full-screen and banner) asked for personalised advertisements and how many for
/// non-personalised ones.
struct AdLoadRecord {
    int personalised = 0;
    int nonPersonalised = 0;
};

/// The local network, real enough to play and test against. Loads take `latency` seconds and are
/// filled at the `fill` rate (drawn from a fixed seed, so runs repeat). Each load is counted in
/// `loads` as personalised or not, as the player's consent stood when it was asked for; a
/// full-screen advertisement says on its screen which kind it is. A full-screen advertisement
/// is drawn over the game, with the interface widgets, on a root object named "Ad" that survives
/// scene loads: a countdown of `adLength` seconds, then a close button, the object "Ad/close". A
/// rewarded advertisement grants its reward when the countdown ends. The banner is a strip across
/// the bottom centre in its background colour, on the object "Banner". An SDK key must be set
/// before the initialisation; without one the initialisation fails with an error in the log.
class LocalAdNetwork : public AdSdk {
public:
    static constexpr std::string_view kNetworkName = "LocalNetwork";

    explicit LocalAdNetwork(AdNetworkSettings settings = {});
    ~LocalAdNetwork() override;

    AdNetworkSettings settings;
    /// Every load asked for so far, by kind.
    AdLoadRecord loads;

    void SetSdkKey(std::string key) override { _sdkKey = std::move(key); }
    void Initialize() override;
    void SetHasUserConsent(bool consent) override { _consent = consent; }
    void LoadInterstitial(std::string_view adUnitId) override;
    bool IsInterstitialReady(std::string_view adUnitId) const override;
    void ShowInterstitial(std::string_view adUnitId) override;
    void LoadRewarded(std::string_view adUnitId) override;
    bool IsRewardedReady(std::string_view adUnitId) const override;
    void ShowRewarded(std::string_view adUnitId) override;
    void CreateBanner(std::string_view adUnitId) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, Color color) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;

private:
    friend class AdScreen;
    enum class Load { None, Loading, Ready };
    /// Counts a load as the consent stands.
    void CountLoad();
    struct Banner {
        Load load = Load::None;
        bool visible = false;
        Color color;
        Handle<GameObject> view;
    };

    // The full-screen formats are told apart by `isRewarded`.
    FullScreenAdEvents& Events(bool isRewarded);
    void LoadFullScreen(bool isRewarded, std::string_view adUnitId);
    bool IsReady(bool isRewarded, std::string_view adUnitId) const;
    void ShowFullScreen(bool isRewarded, std::string_view adUnitId);
    /// Draws a load's outcome: the error, or none when it is filled.
    std::optional<AdErrorCode> LoadOutcome();
    AdInfo Info(std::string_view adUnitId) const;
    /// What the advertisement on the screen reports.
    void Clicked(bool isRewarded, const std::string& adUnitId);
    void CountdownEnded(bool isRewarded, const std::string& adUnitId);
    void Closed(bool isRewarded, const std::string& adUnitId);
    /// Puts the banner on the screen or takes it off, as its state asks.
    void RefreshBanner(const std::string& adUnitId);

    std::string _sdkKey;
    bool _initialized = false;
    bool _consent = false;
    /// Whether each loaded full-screen advertisement was asked for as personalised, by unit.
    std::map<std::string, bool, std::less<>> _personalised[2];  // interstitial, rewarded
    std::map<std::string, Load, std::less<>> _units[2];         // interstitial, rewarded
    std::map<std::string, Banner, std::less<>> _banners;
    Handle<GameObject> _screen;
    std::mt19937 _random{1};
};

/// The process's SDK: the one installed last, else a local network with the default settings.
AdSdk& Ads();
/// Makes `sdk` the process's SDK (nullptr: back to the default on next use).
void InstallAds(std::unique_ptr<AdSdk> sdk);

}  // namespace el
