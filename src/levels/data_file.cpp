#include "levels/data_file.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace exitlane {

std::expected<std::string, std::string> ReadDataFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec)
        return std::unexpected(fmt::format("{}: cannot be read: {}", path, ec.message()));
    if (fs::is_directory(status))
        return std::unexpected(fmt::format("{}: is a folder, not a file", path));
    // Checked before opening: opening a pipe would wait for a writer, a device never ends.
    if (!fs::is_regular_file(status))
        return std::unexpected(fmt::format("{}: is not a regular file", path));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::unexpected(fmt::format("{}: cannot be read", path));
    // Read with a bound rather than trusting the size: a file may grow while it is read.
    std::string text;
    char buffer[64 << 10];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxDataFileBytes)
            return std::unexpected(
                fmt::format("{}: is larger than {} MiB", path, kMaxDataFileBytes >> 20));
    }
    if (in.bad())
        return std::unexpected(fmt::format("{}: cannot be read", path));
    return text;
}

std::expected<nlohmann::json, std::string> ParseDataJson(std::string_view text,
                                                         std::string_view fileName) {
    using Json = nlohmann::json;
    // Parsing stops at the first value nested too deep, so nothing deep is ever built (copying or
    // destroying a deep value recurses once per level).
    struct TooDeep {};
    auto refuseTooDeep = [](int depth, Json::parse_event_t event, Json&) {
        bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxDataNesting)
            throw TooDeep{};
        return true;
    };
    Json root;
    try {
        root = Json::parse(text, refuseTooDeep, false);
    } catch (const TooDeep&) {
        return std::unexpected(fmt::format("{}: nests arrays and objects deeper than {} levels",
                                           fileName, kMaxDataNesting));
    }
    if (root.is_discarded())
        return std::unexpected(fmt::format("{}: not valid JSON", fileName));
    return root;
}

}  // namespace exitlane
