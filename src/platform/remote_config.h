#pragma once
// Remote configuration: values the studio changes without a new build, fetched at start.
//
//   config.SetDefaultsAsync({{"show_interstitial_ads_interval", 30}}, [](el::TaskOutcome) {});
//   config.FetchAsync(0, [&](el::TaskOutcome outcome) { ... config.ActivateAsync(...); });
//   std::int64_t seconds = config.GetLong("show_interstitial_ads_interval");
//
// Every value is a 64-bit whole number, never negative. Fetched values take effect only once they
// are activated; until then a key reads as its default. Game code reaches the service of the
// process through `RemoteConfig()`; start-up installs the local one with `InstallRemoteConfig`.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/handle.h"

namespace el {

/// How an asynchronous request of a service ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

/// What the service knows about its latest fetch. Before the first one: a failure for an invalid
/// reason, at no time.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    /// Local time until which the service refuses to fetch again.
    Ticks throttledEndTime = 0;
    /// Local time of the latest successful fetch.
    Ticks fetchTime = 0;
    /// Why the latest fetch failed, in words, when the service knows.
    std::string lastFetchError;
};

class RemoteConfigService {
public:
    using Values = std::map<std::string, std::int64_t, std::less<>>;

    virtual ~RemoteConfigService() = default;

    /// Sets the values keys read as until fetched values are activated.
    virtual void SetDefaultsAsync(Values defaults, std::function<void(TaskOutcome)> done) = 0;
    /// Fetches the values, unless the last successful fetch is younger than `cacheExpirySeconds`
    /// (0: always fetch). `done` runs on the main thread once the fetch information is updated.
    virtual void FetchAsync(double cacheExpirySeconds, std::function<void(TaskOutcome)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    /// Makes the fetched values the ones read.
    virtual void ActivateAsync(std::function<void(TaskOutcome)> done) = 0;
    /// The value of `key`: activated, else its default, else 0.
    virtual std::int64_t GetLong(std::string_view key) const = 0;
};

/// The local service: the "server" is a JSON file of keys and whole numbers (or texts holding
/// one), `{"show_interstitial_ads_interval": 45}`, read on a worker thread. A missing or unreadable
/// file is a failed fetch. A fetched value that is not a whole number, or is negative, is not
/// activated: a warning names the key and why, and the key keeps its default. Answers that arrive
/// after the service was replaced are dropped.
class LocalRemoteConfig : public RemoteConfigService, public Object {
public:
    /// `file` may be empty: every fetch then fails.
    explicit LocalRemoteConfig(std::filesystem::path file) : _file(std::move(file)) {}

    void SetDefaultsAsync(Values defaults, std::function<void(TaskOutcome)> done) override;
    void FetchAsync(double cacheExpirySeconds, std::function<void(TaskOutcome)> done) override;
    ConfigInfo Info() const override { return _info; }
    void ActivateAsync(std::function<void(TaskOutcome)> done) override;
    std::int64_t GetLong(std::string_view key) const override;

    /// A fetched value as the service keeps it; an error saying why it is not one.
    static std::expected<std::int64_t, std::string> ReadValue(const nlohmann::json& value);

private:
    struct Fetched;

    std::filesystem::path _file;
    Values _defaults;
    Values _active;
    std::shared_ptr<const Fetched> _fetched;
    ConfigInfo _info;
};

/// The process's service: the one installed last, else a local one with no file.
RemoteConfigService& RemoteConfig();
/// Makes `service` the process's service (nullptr: back to the default on next use).
void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> service);

}  // namespace el
