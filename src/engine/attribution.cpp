#include "platform/attribution.h"

#include <nlohmann/json.hpp>

#include "engine/json_lines_file.h"
#include "platform/service_slot.h"

namespace el {

namespace {

/// The record as one line; text that is not valid UTF-8 (a network's name, a placement) is written
/// with replacement characters rather than stopping the game.
std::string Text(const nlohmann::ordered_json& line) {
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

LocalAttribution::LocalAttribution(std::filesystem::path file) : _file(std::move(file)) {}

void LocalAttribution::TrackEvent(std::string_view token) {
    nlohmann::ordered_json line;
    line["event"] = token;
    Append(Text(line));
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& revenue) {
    nlohmann::ordered_json record;
    record["source"] = revenue.source;
    record["revenue"] = revenue.revenue;
    record["currency"] = revenue.currency;
    record["network"] = revenue.network;
    record["adUnit"] = revenue.adUnit;
    record["placement"] = revenue.placement;
    nlohmann::ordered_json line;
    line["adRevenue"] = std::move(record);
    Append(Text(line));
}

void LocalAttribution::DeleteRecorded() {
    _lines.clear();
    if (!_file.empty())
        DeleteJsonLines(_file, "Attribution");
}

void LocalAttribution::Append(std::string line) {
    // With a file, the file is the record: a copy in memory would grow all session long.
    if (_file.empty())
        _lines.push_back(std::move(line));
    else
        AppendJsonLine(_file, std::move(line), "Attribution");
}

AttributionService& Attribution() {
    return ServiceSlot<AttributionService>::Get(
        [] { return std::make_unique<LocalAttribution>(); });
}

void InstallAttribution(std::unique_ptr<AttributionService> service) {
    ServiceSlot<AttributionService>::Install(std::move(service));
}

void OpenLocalAttribution(const std::filesystem::path& dataFolder) {
    InstallAttribution(std::make_unique<LocalAttribution>(dataFolder / kAttributionFileName));
}

}  // namespace el
