#pragma once
// The analytics service: named events with ordered text parameters, and user properties.
//
//   el::Analytics().LogEvent("screen", {{"name", "shop"}});
//   el::Analytics().SetUserProperty("total_coin", "250");
//
// Game code reaches the service of the process through `Analytics()`; start-up installs the local
// one that writes to the data folder with `OpenLocalAnalytics`, tests install their own.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace el {

/// An event's parameters: names and text values, in the order given.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

/// Receives the game's events and user properties. Nothing is answered back.
class AnalyticsService {
public:
    /// The service's own name of the parameter that says what happened to a level.
    static constexpr std::string_view kParameterLevel = "level";
    /// The service's own name of the parameter that names a level.
    static constexpr std::string_view kParameterLevelName = "level_name";

    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    /// Deletes every line recorded on this device so far, for a player who withdraws agreement.
    virtual void DeleteRecorded() = 0;
};

/// The service as JSON Lines, one line per event, `{"event": NAME, "params": [[KEY, VALUE], ...]}`,
/// and one per user property, `{"user_property": NAME, "value": VALUE}`. The lines go to a file
/// when one is given, else they are only kept in memory (the headless face without a data folder,
/// and tests). Text that is not valid UTF-8 is written with replacement characters.
class LocalAnalytics : public AnalyticsService {
public:
    /// Keeps the lines in memory only.
    LocalAnalytics() = default;
    /// Appends each line to `file` (created with mode 0600 when missing), keeping none in memory.
    explicit LocalAnalytics(std::filesystem::path file) : _file(std::move(file)) {}

    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    /// Removes the file (or forgets the lines kept in memory).
    void DeleteRecorded() override;

    /// Every line written by this service, in order, when it has no file.
    const std::vector<std::string>& lines() const { return _lines; }

private:
    void Append(std::string line);

    std::filesystem::path _file;
    std::vector<std::string> _lines;
};

/// File name of the local service's lines inside the data folder.
inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

/// The process's service: the one installed last, else a memory-only LocalAnalytics.
AnalyticsService& Analytics();
/// Makes `service` the process's service (nullptr: back to a memory-only one on next use).
void InstallAnalytics(std::unique_ptr<AnalyticsService> service);
/// Installs a LocalAnalytics that appends to `dataFolder`/analytics.jsonl.
void OpenLocalAnalytics(const std::filesystem::path& dataFolder);

}  // namespace el
