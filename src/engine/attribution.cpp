#include "platform/attribution.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace el {

LocalAttribution::LocalAttribution(std::filesystem::path file) : _file(std::move(file)) {}

void LocalAttribution::TrackEvent(std::string_view token) {
    nlohmann::ordered_json line;
    line["event"] = token;
    Append(line.dump());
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
    Append(line.dump());
}

void LocalAttribution::Append(std::string line) {
    _lines.push_back(line);
    if (_file.empty())
        return;
    line += '\n';
    int fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    bool written =
        fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!written)
        log::Error("Attribution: cannot append to {}: {}", _file.string(), std::strerror(error));
}

namespace {
std::unique_ptr<AttributionService>& Installed() {
    static std::unique_ptr<AttributionService> service;
    return service;
}
}  // namespace

AttributionService& Attribution() {
    auto& service = Installed();
    if (!service)
        service = std::make_unique<LocalAttribution>();
    return *service;
}

void InstallAttribution(std::unique_ptr<AttributionService> service) {
    Installed() = std::move(service);
}

void OpenLocalAttribution(const std::filesystem::path& dataFolder) {
    InstallAttribution(std::make_unique<LocalAttribution>(dataFolder / kAttributionFileName));
}

}  // namespace el
