/*
 * Applies the size and nesting limits of the game's data formats to the platform's bounded reader
 * and JSON parser, passing their results back unchanged.
 */
#include "content/data_file.h"

#include "platform/bounded_file.h"

namespace exitlane {

std::expected<std::string, std::string> ReadDataFile(const std::string& path) {
    return el::ReadBoundedFile(path, kMaxDataFileBytes);
}

std::expected<nlohmann::json, std::string> ParseDataJson(std::string_view text,
                                                         std::string_view fileName) {
    return el::ParseBoundedJson(text, fileName, kMaxDataNesting);
}

}  // namespace exitlane
