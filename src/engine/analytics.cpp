/*
 * Records events and user properties as one JSON object per line, in a file if the recorder has
 * one and otherwise in memory. Both kinds of record are assembled as text and go through Append,
 * which picks the destination. The free functions reach the current service through a shared slot,
 * so installing another one redirects later calls to Analytics.
 */
#include "platform/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/json_lines_file.h"
#include "platform/service_slot.h"

namespace el {

namespace {

/// A JSON string literal of `text`.
std::string Quoted(std::string_view text) {
    // Invalid UTF-8 becomes replacement characters; by default `dump` would throw on it.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void LocalAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    // Parameters are written as pairs, which keeps their order and any repeated names: {"event":
    // "win", "params": [["level", "3"]]}.
    std::string line = "{\"event\": " + Quoted(name) + ", \"params\": [";
    for (size_t i = 0; i < parameters.size(); ++i) {
        line += i == 0 ? "[" : ", [";
        line += Quoted(parameters[i].first) + ", " + Quoted(parameters[i].second) + "]";
    }
    Append(line + "]}");
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Append("{\"user_property\": " + Quoted(name) + ", \"value\": " + Quoted(value) + "}");
}

void LocalAnalytics::DeleteRecorded() {
    _lines.clear();
    if (!_file.empty())
        DeleteJsonLines(_file, "Analytics");
}

void LocalAnalytics::Append(std::string line) {
    // With a file, the file is the record: a copy in memory would grow all session long.
    if (_file.empty())
        _lines.push_back(std::move(line));
    else
        AppendJsonLine(_file, std::move(line), "Analytics");
}

AnalyticsService& Analytics() {
    return ServiceSlot<AnalyticsService>::Get([] { return std::make_unique<LocalAnalytics>(); });
}

void InstallAnalytics(std::unique_ptr<AnalyticsService> service) {
    ServiceSlot<AnalyticsService>::Install(std::move(service));
}

void OpenLocalAnalytics(const std::filesystem::path& dataFolder) {
    InstallAnalytics(std::make_unique<LocalAnalytics>(dataFolder / kAnalyticsFileName));
}

}  // namespace el
