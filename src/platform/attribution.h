#pragma once
// The attribution service: milestone events by token and advertisement revenue records.
//
//   el::Attribution().TrackEvent(tokens.LevelStartEventToken);
//
// Game code reaches the service of the process through `Attribution()`; start-up installs the
// local one that writes to the data folder with `OpenLocalAttribution`, tests install their own.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace el {

/// One paid advertisement, as the mediation network reports it.
struct AdRevenue {
    /// Who reports the revenue, such as the mediation SDK's name.
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

/// Receives the game's milestones and ad revenue. Nothing is answered back.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    /// Tracks the event of `token` at once.
    virtual void TrackEvent(std::string_view token) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
    /// Deletes every line recorded on this device so far, for a player who withdraws agreement.
    virtual void DeleteRecorded() = 0;
};

/// The service as JSON Lines: one line per event, `{"event":TOKEN}`, and one per revenue record,
/// `{"adRevenue":{...}}` with the record's fields in declared order. The lines go to a file when
/// one is given, else they are only kept in memory (the headless face without a data folder, and
/// tests).
class LocalAttribution : public AttributionService {
public:
    /// Keeps the lines in memory only.
    LocalAttribution() = default;
    /// Appends each line to `file` (created with mode 0600 when missing), keeping none in memory.
    explicit LocalAttribution(std::filesystem::path file);

    void TrackEvent(std::string_view token) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;
    /// Removes the file (or forgets the lines kept in memory).
    void DeleteRecorded() override;

    /// Every line tracked by this service, in order, when it has no file.
    const std::vector<std::string>& lines() const { return _lines; }

private:
    void Append(std::string line);

    std::filesystem::path _file;
    std::vector<std::string> _lines;
};

/// File name of the local service's lines inside the data folder.
inline constexpr std::string_view kAttributionFileName = "attribution.jsonl";

/// The process's service: the one installed last, else a memory-only LocalAttribution.
AttributionService& Attribution();
/// Makes `service` the process's service (nullptr: back to a memory-only one on next use).
void InstallAttribution(std::unique_ptr<AttributionService> service);
/// Installs a LocalAttribution that appends to `dataFolder`/attribution.jsonl.
void OpenLocalAttribution(const std::filesystem::path& dataFolder);

}  // namespace el
