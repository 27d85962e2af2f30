/*
 * Reads a JSON file of whole numbers and serves them by key, in separate steps so that new values
 * take effect only when asked for. A fetch reads the file in the background and parks the raw
 * result in `_fetched`; activation checks each parked value and merges the good ones into
 * `_active`; lookups consult `_active`, then `_defaults`. Fetching alone therefore changes no
 * lookup, and activating without a fetched result changes nothing. Completion callbacks go through
 * the main thread, and the accessor at the end falls back to a service with no file.
 */
#include "platform/remote_config.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/bounded_file.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/service_slot.h"

namespace el {

namespace {

/// Largest file of values read, and its deepest nesting: the values are flat, an object of
/// numbers and texts.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxNesting = 8;

/// The values of `file`, a JSON object; an error naming the file and the cause.
std::expected<nlohmann::json, std::string> Read(const std::filesystem::path& file) {
    if (file.empty())
        return std::unexpected("no file of values is configured");
    auto text = ReadBoundedFile(file, kMaxFileBytes);
    if (!text)
        return std::unexpected(text.error());
    // The nesting limit applies while parsing; the object check follows because a bare array or
    // number is also valid JSON but has no keys to activate.
    auto values = ParseBoundedJson(*text, file.string(), kMaxNesting);
    if (values && !values->is_object())
        return std::unexpected(file.string() + ": not an object of values");
    return values;
}

/// A value as written in the log: its JSON text, cut short when long.
std::string Shown(const nlohmann::json& value) {
    // The replace handler matters: by default `dump` throws on text that is not valid UTF-8, and
    // logging a bad value must not throw.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kMax = 40;
    return text.size() > kMax ? text.substr(0, kMax) + "..." : text;
}

}  // namespace

/// What one fetch read from the file: the raw values, or why it failed.
struct LocalRemoteConfig::Fetched {
    nlohmann::json values;
    // Empty means the read succeeded; the completion step and the outcome passed to the caller
    // both depend on that.
    std::string error;
};

// Accepts 0 to INT64_MAX, as a JSON integer or as a string of digits: 42 and "42" both give 42,
// while 4.0, true and "42 " are refused. The error is a phrase that completes the log sentence
// begun with the key.
std::expected<std::int64_t, std::string> LocalRemoteConfig::ReadValue(const nlohmann::json& value) {
    // Must come before the integer test, which is also true for unsigned numbers. The parser
    // stores integers without a minus sign as unsigned, so 9223372036854775808 is caught here
    // instead of wrapping to a negative.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return std::unexpected("is too large for a 64-bit whole number");
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer())
        return std::unexpected("is negative");
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc::result_out_of_range)
            return std::unexpected("is too large for a 64-bit whole number");
        // `from_chars` stops at the first character it cannot use, so "12a" yields 12 without an
        // error; comparing `end` with the end of the text is what refuses it.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            return std::unexpected("is not a whole number");
        if (v < 0)
            return std::unexpected("is negative");
        // "-0" reads as 0, but a value in force is written in digits alone.
        if (text.front() == '-')
            return std::unexpected("is not a whole number written in digits");
        return v;
    }
    return std::unexpected("is not a whole number");
}

void LocalRemoteConfig::SetDefaultsAsync(Values defaults, std::function<void(TaskOutcome)> done) {
    // Replaces the whole earlier set and takes effect at once, before `done` runs.
    _defaults = std::move(defaults);
    PostToMainThread([done = std::move(done)] {
        if (done)
            done(TaskOutcome::Completed);
    });
}

void LocalRemoteConfig::FetchAsync(double cacheExpirySeconds,
                                   std::function<void(TaskOutcome)> done) {
    // The read may outlast this object, so the callbacks hold a handle and test it; if the service
    // is gone, `done` is not called.
    Handle<LocalRemoteConfig> self(this);
    auto finish = [self, done](TaskOutcome outcome) {
        if (self && done)
            done(outcome);
    };
    Ticks now = LocalClock().LocalNow();
    // Only a successful last fetch counts as fresh, so a failed one is retried at once. With an
    // expiry of 60, a call 59 seconds after a success completes without reading the file; an
    // expiry of 0 always reads it.
    if (_info.lastFetchStatus == LastFetchStatus::Success && cacheExpirySeconds > 0 &&
        now < _info.fetchTime + static_cast<Ticks>(cacheExpirySeconds * kTicksPerSecond)) {
        PostToMainThread([finish] { finish(TaskOutcome::Completed); });
        return;
    }
    _info.lastFetchStatus = LastFetchStatus::Pending;
    RunInBackground<std::shared_ptr<const Fetched>>(
        [file = _file] {
            auto fetched = std::make_shared<Fetched>();
            auto values = Read(file);
            if (values)
                fetched->values = std::move(*values);
            else
                fetched->error = values.error();
            return std::shared_ptr<const Fetched>(fetched);
        },
        [self, finish](std::shared_ptr<const Fetched> fetched) {
            if (!self)
                return;
            ConfigInfo& info = self->_info;
            if (fetched->error.empty()) {
                self->_fetched = fetched;
                info.lastFetchStatus = LastFetchStatus::Success;
                info.fetchTime = LocalClock().LocalNow();
            } else {
                // `_fetched` and `fetchTime` stay as they were, so an earlier result not yet
                // activated can still be activated.
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Error;
                info.lastFetchError = fetched->error;
            }
            finish(fetched->error.empty() ? TaskOutcome::Completed : TaskOutcome::Faulted);
        });
}

void LocalRemoteConfig::ActivateAsync(std::function<void(TaskOutcome)> done) {
    if (_fetched) {
        // Merges key by key: a key that is refused or absent from the file keeps the value
        // activated before, if there was one.
        for (const auto& [key, raw] : _fetched->values.items()) {
            auto value = ReadValue(raw);
            if (value)
                _active.insert_or_assign(key, *value);
            else
                log::Warning("Remote config: \"{}\" {} ({}); not activated", key, value.error(),
                             Shown(raw));
        }
        // Dropped once merged, so a repeated activation does not log the same refusals again.
        _fetched.reset();
    }
    PostToMainThread([done = std::move(done)] {
        if (done)
            done(TaskOutcome::Completed);
    });
}

// An unknown key gives 0, which a caller cannot tell from a stored 0.
std::int64_t LocalRemoteConfig::GetLong(std::string_view key) const {
    if (auto it = _active.find(key); it != _active.end())
        return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end())
        return it->second;
    return 0;
}

RemoteConfigService& RemoteConfig() {
    // With an empty path each actual read fails, so until another service is installed lookups
    // give the defaults or 0.
    return ServiceSlot<RemoteConfigService>::Get(
        [] { return std::make_unique<LocalRemoteConfig>(std::filesystem::path()); });
}

void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> service) {
    ServiceSlot<RemoteConfigService>::Install(std::move(service));
}

}  // namespace el
