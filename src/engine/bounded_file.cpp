#include "platform/bounded_file.h"

#include <fmt/format.h>

#include <fstream>

namespace el {

std::expected<std::string, std::string> ReadBoundedFile(const std::filesystem::path& path,
                                                        std::size_t maxBytes) {
    namespace fs = std::filesystem;
    const std::string name = path.string();
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec)
        return std::unexpected(fmt::format("{}: cannot be read: {}", name, ec.message()));
    if (fs::is_directory(status))
        return std::unexpected(fmt::format("{}: is a folder, not a file", name));
    // Checked before opening: opening a pipe would wait for a writer, a device never ends.
    if (!fs::is_regular_file(status))
        return std::unexpected(fmt::format("{}: is not a regular file", name));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::unexpected(fmt::format("{}: cannot be read", name));
    // Read with a bound rather than trusting the size: a file may grow while it is read.
    std::string text;
    char buffer[64 << 10];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            return std::unexpected(fmt::format("{}: is larger than {}", name,
                                               maxBytes >= (1 << 20)
                                                   ? fmt::format("{} MiB", maxBytes >> 20)
                                                   : fmt::format("{} KiB", maxBytes >> 10)));
    }
    if (in.bad())
        return std::unexpected(fmt::format("{}: cannot be read", name));
    return text;
}

std::expected<nlohmann::json, std::string> ParseBoundedJson(std::string_view text,
                                                            std::string_view fileName,
                                                            int maxNesting) {
    using Json = nlohmann::json;
    // Parsing stops at the first value nested too deep, so nothing deep is ever built (copying or
    // destroying a deep value recurses once per level).
    struct TooDeep {};
    auto refuseTooDeep = [maxNesting](int depth, Json::parse_event_t event, Json&) {
        bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= maxNesting)
            throw TooDeep{};
        return true;
    };
    Json root;
    try {
        root = Json::parse(text, refuseTooDeep, false);
    } catch (const TooDeep&) {
        return std::unexpected(fmt::format("{}: nests arrays and objects deeper than {} levels",
                                           fileName, maxNesting));
    }
    if (root.is_discarded())
        return std::unexpected(fmt::format("{}: not valid JSON", fileName));
    return root;
}

}  // namespace el
