/*
 * Plays the part of an advertising network inside the process: requests change the state of an ad
 * unit at once, and their outcomes arrive later as events posted to the main thread. Full-screen
 * ads go from loading to ready to used up, while banners keep a load state and a wish to be
 * visible that are reconciled into a view. The settings decide delays, failures and revenue, and
 * consent is noted at the time of each load. Posted tasks hold a handle to the network and do
 * nothing once it is gone.
 */
#include "engine/ad_views.h"
#include "platform/ad_sdk.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/scene.h"
#include "platform/service_slot.h"
#include "platform/ui_image.h"

namespace el {

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::AdNotReady:
            return "AdNotReady";
        case AdErrorCode::AlreadyShowing:
            return "AlreadyShowing";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
        case AdErrorCode::NotInitialized:
            return "NotInitialized";
    }
    return "Unknown";
}

// Changes one setting by name. A refused value or an unknown name returns the reason and leaves
// the settings as they were.
std::expected<void, std::string> AdNetworkSettings::Set(std::string_view name, double value) {
    auto ratio = [&](double& out) -> std::expected<void, std::string> {
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(value >= 0 && value <= 1))
            return std::unexpected(std::string(name) + " must lie between 0 and 1");
        out = value;
        return {};
    };
    auto seconds = [&](double& out) -> std::expected<void, std::string> {
        if (!(value >= 0 && value <= 3600))
            return std::unexpected(std::string(name) +
                                   " must be a number of seconds between 0 and 3600");
        out = value;
        return {};
    };
    auto flag = [&](bool& out) -> std::expected<void, std::string> {
        if (value != 0 && value != 1)
            return std::unexpected(std::string(name) + " must be 0 or 1");
        out = value == 1;
        return {};
    };
    if (name == "fill")
        return ratio(fill);
    if (name == "latency")
        return seconds(latency);
    if (name == "ad-length")
        return seconds(adLength);
    if (name == "fail-next-load")
        return flag(failNextLoad);
    if (name == "fail-next-display")
        return flag(failNextDisplay);
    if (name == "revenue") {
        if (!(value >= 0 && value <= 1000))
            return std::unexpected("revenue must be a number of dollars between 0 and 1000");
        revenue = value;
        return {};
    }
    return std::unexpected("unknown ad network setting \"" + std::string(name) +
                           "\" (fill, latency, ad-length, fail-next-load, fail-next-display, "
                           "revenue)");
}

LocalAdNetwork::LocalAdNetwork(AdNetworkSettings settings) : settings(settings) {}

LocalAdNetwork::~LocalAdNetwork() {
    // The ad objects belong to the scene, not to this network, so views still open have to be
    // destroyed through it.
    if (GameObject* screen = _screen.Get())
        screen->scene().Destroy(*screen);
    for (auto& [id, banner] : _banners)
        if (GameObject* view = banner.view.Get())
            view->scene().Destroy(*view);
}

void LocalAdNetwork::Initialize() {
    if (_sdkKey.empty()) {
        log::Error("Ad network: no SDK key was set; the network does not start");
        return;
    }
    // Every initialisation is answered, one asked for after the first at once.
    Handle<LocalAdNetwork> self(this);
    // The delay is chosen now: a second call made before the first is answered waits the full
    // latency too.
    PostToMainThread(
        [self] {
            if (!self)
                return;
            // Set before the event, so that a listener can start loading from within it.
            self->_initialized = true;
            self->onInitialized.Raise();
        },
        _initialized ? 0 : settings.latency);
}

FullScreenAdEvents& LocalAdNetwork::Events(bool isRewarded) {
    // The cast gives both branches one type, so the result refers to the member itself.
    return isRewarded ? static_cast<FullScreenAdEvents&>(rewarded) : interstitial;
}

AdInfo LocalAdNetwork::Info(std::string_view adUnitId) const {
    return {std::string(adUnitId), std::string(kNetworkName), "", settings.revenue};
}

// Decides how a load ends; an empty result means success. A load refused for want of
// initialisation leaves failNextLoad armed for the next one that gets further.
std::optional<AdErrorCode> LocalAdNetwork::LoadOutcome() {
    if (!_initialized)
        return AdErrorCode::NotInitialized;
    if (settings.failNextLoad) {
        settings.failNextLoad = false;
        return AdErrorCode::NetworkError;
    }
    // The draw lies in [0, 1), so a fill of 1 never ends here and a fill of 0 always does. With a
    // fill of 0.25, a draw of 0.3 gives NoFill.
    if (std::uniform_real_distribution<double>(0, 1)(_random) >= settings.fill)
        return AdErrorCode::NoFill;
    return std::nullopt;
}

void LocalAdNetwork::LoadFullScreen(bool isRewarded, std::string_view adUnitId) {
    // The flag indexes two separate maps, so the same id can be loading as an interstitial and
    // ready as a rewarded ad.
    auto [it, added] = _units[isRewarded].try_emplace(std::string(adUnitId), Load::None);
    if (it->second != Load::None)
        return;  // loading or loaded already
    it->second = Load::Loading;
    CountLoad();
    // The consent of the request is kept for ShowFullScreen, so a change of consent after loading
    // does not alter an ad already requested.
    _personalised[isRewarded][std::string(adUnitId)] = _consent;
    Handle<LocalAdNetwork> self(this);
    // A request made before initialisation is answered without latency. Its outcome is settled
    // when the task runs, not here.
    PostToMainThread(
        [self, isRewarded, id = std::string(adUnitId)] {
            if (!self)
                return;
            Load& load = self->_units[isRewarded][id];
            auto error = self->LoadOutcome();
            // The state is final before the event goes out: a listener may show the ad from
            // onLoaded or request another from onLoadFailed, which LoadFullScreen would ignore
            // while the unit was still loading.
            load = error ? Load::None : Load::Ready;
            if (error)
                self->Events(isRewarded).onLoadFailed.Raise(id, *error);
            else
                self->Events(isRewarded).onLoaded.Raise(id, self->Info(id));
        },
        _initialized ? settings.latency : 0);
}

bool LocalAdNetwork::IsReady(bool isRewarded, std::string_view adUnitId) const {
    auto it = _units[isRewarded].find(adUnitId);
    return it != _units[isRewarded].end() && it->second == Load::Ready;
}

// Opens the screen of a loaded ad. Each failure is posted and not raised inside the call, so the
// caller gets control back before its listeners run. The order of the checks matters: a refusal
// because another ad is open or no scene is active keeps the loaded ad for a later try, while a
// failure forced by failNextDisplay uses it up.
void LocalAdNetwork::ShowFullScreen(bool isRewarded, std::string_view adUnitId) {
    Handle<LocalAdNetwork> self(this);
    // The posted tasks outlive this call, so they carry a copy of the id and not the caller's view
    // of it.
    std::string id(adUnitId);
    auto failLater = [&](AdErrorCode code) {
        PostToMainThread([self, isRewarded, id, code] {
            if (self)
                self->Events(isRewarded).onDisplayFailed.Raise(id, code, self->Info(id));
        });
    };
    Scene* scene = Scene::Active();
    if (!IsReady(isRewarded, adUnitId))
        return failLater(AdErrorCode::AdNotReady);
    if (_screen)
        return failLater(AdErrorCode::AlreadyShowing);
    if (!scene)
        return failLater(AdErrorCode::DisplayFailed);
    _units[isRewarded][id] = Load::None;  // a show uses the loaded advertisement up
    if (settings.failNextDisplay) {
        settings.failNextDisplay = false;
        return failLater(AdErrorCode::DisplayFailed);
    }
    _screen = &AdScreen::Open(*scene, *this, isRewarded, id, settings.adLength,
                              _personalised[isRewarded][id])
                   .gameObject();
    // Posted like the failures, with the display reported before its revenue.
    PostToMainThread([self, isRewarded, id] {
        if (!self)
            return;
        self->Events(isRewarded).onDisplayed.Raise(id, self->Info(id));
        self->Events(isRewarded).onRevenuePaid.Raise(id, self->Info(id));
    });
}

// Counts requests and not successes: it runs before the outcome is known.
void LocalAdNetwork::CountLoad() {
    ++(_consent ? loads.personalised : loads.nonPersonalised);
}

void LocalAdNetwork::LoadInterstitial(std::string_view adUnitId) {
    LoadFullScreen(false, adUnitId);
}
bool LocalAdNetwork::IsInterstitialReady(std::string_view adUnitId) const {
    return IsReady(false, adUnitId);
}
void LocalAdNetwork::ShowInterstitial(std::string_view adUnitId) {
    ShowFullScreen(false, adUnitId);
}
void LocalAdNetwork::LoadRewarded(std::string_view adUnitId) {
    LoadFullScreen(true, adUnitId);
}
bool LocalAdNetwork::IsRewardedReady(std::string_view adUnitId) const {
    return IsReady(true, adUnitId);
}
void LocalAdNetwork::ShowRewarded(std::string_view adUnitId) {
    ShowFullScreen(true, adUnitId);
}

void LocalAdNetwork::Clicked(bool isRewarded, const std::string& adUnitId) {
    Events(isRewarded).onClicked.Raise(adUnitId, Info(adUnitId));
}

// Only a rewarded ad grants something here; the end of an interstitial's countdown raises nothing.
void LocalAdNetwork::CountdownEnded(bool isRewarded, const std::string& adUnitId) {
    if (isRewarded)
        rewarded.onReceivedReward.Raise(adUnitId, AdReward{"reward", 1}, Info(adUnitId));
}

void LocalAdNetwork::Closed(bool isRewarded, const std::string& adUnitId) {
    Events(isRewarded).onHidden.Raise(adUnitId, Info(adUnitId));
}

void LocalAdNetwork::CreateBanner(std::string_view adUnitId) {
    auto [it, added] = _banners.try_emplace(std::string(adUnitId));
    // Each id is loaded once; a repeated call neither loads nor counts again.
    if (!added)
        return;
    it->second.load = Load::Loading;
    CountLoad();
    Handle<LocalAdNetwork> self(this);
    PostToMainThread(
        [self, id = it->first] {
            if (!self)
                return;
            Banner& banner = self->_banners[id];
            auto error = self->LoadOutcome();
            banner.load = error ? Load::None : Load::Ready;
            if (error) {
                self->banner.onLoadFailed.Raise(id, *error);
                return;
            }
            self->banner.onLoaded.Raise(id, self->Info(id));
            // Shows the banner now if ShowBanner was called while it was still loading.
            self->RefreshBanner(id);
        },
        _initialized ? settings.latency : 0);
}

void LocalAdNetwork::SetBannerBackgroundColor(std::string_view adUnitId, Color color) {
    auto it = _banners.find(adUnitId);
    if (it == _banners.end())
        return;
    // The colour is stored for views made later, and a view already on screen is recoloured as
    // well.
    it->second.color = color;
    if (GameObject* view = it->second.view.Get())
        view->GetComponentInChildren<Image>()->color = color;
}

void LocalAdNetwork::ShowBanner(std::string_view adUnitId) {
    auto it = _banners.find(adUnitId);
    if (it == _banners.end()) {
        log::Warning("Ad network: no banner was created for ad unit {}", adUnitId);
        return;
    }
    // Only records the wish; a banner still loading appears when its load succeeds.
    it->second.visible = true;
    RefreshBanner(it->first);
}

void LocalAdNetwork::HideBanner(std::string_view adUnitId) {
    auto it = _banners.find(adUnitId);
    if (it == _banners.end())
        return;
    it->second.visible = false;
    RefreshBanner(it->first);
}

// Brings the view in line with the wish, the load state and the presence of a scene. It can be
// called after any change: when the view already matches, neither branch runs. ShowBanner during
// loading does nothing here, and the call after the load makes the view.
void LocalAdNetwork::RefreshBanner(const std::string& adUnitId) {
    Banner& banner = _banners[adUnitId];
    Scene* scene = Scene::Active();
    bool wanted = banner.visible && banner.load == Load::Ready && scene;
    GameObject* view = banner.view.Get();
    if (!wanted && view) {
        view->scene().Destroy(*view);
        // Cleared at once, so that a ShowBanner later in the same frame makes a new view and does
        // not find the one awaiting destruction.
        banner.view = {};
    } else if (wanted && !view) {
        Handle<LocalAdNetwork> self(this);
        banner.view = &MakeBannerView(*scene, banner.color, [self, adUnitId] {
            if (self)
                self->banner.onClicked.Raise(adUnitId, self->Info(adUnitId));
        });
        // Revenue goes with each view made, so hiding and showing a banner again pays again.
        PostToMainThread([self, adUnitId] {
            if (self)
                self->banner.onRevenuePaid.Raise(adUnitId, self->Info(adUnitId));
        });
    }
}

AdSdk& Ads() {
    return ServiceSlot<AdSdk>::Get([] { return std::make_unique<LocalAdNetwork>(); });
}

void InstallAds(std::unique_ptr<AdSdk> sdk) {
    ServiceSlot<AdSdk>::Install(std::move(sdk));
}

}  // namespace el
