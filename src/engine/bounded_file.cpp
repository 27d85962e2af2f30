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

namespace {

/// Whether `text` opens arrays and objects more than `maxNesting` deep anywhere outside its
/// strings; read in one pass before parsing, so that nothing deep is ever built (copying or
/// destroying a deep value recurses once per level).
bool NestsDeeperThan(std::string_view text, int maxNesting) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::expected<nlohmann::json, std::string> ParseBoundedJson(std::string_view text,
                                                            std::string_view fileName,
                                                            int maxNesting) {
    if (NestsDeeperThan(text, maxNesting))
        return std::unexpected(fmt::format("{}: nests arrays and objects deeper than {} levels",
                                           fileName, maxNesting));
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded())
        return std::unexpected(fmt::format("{}: not valid JSON", fileName));
    return root;
}

}  // namespace el
