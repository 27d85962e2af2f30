#pragma once
// Reading the game's own data files (the catalogue and the level files) safely, with the bounds
// of these formats (see platform/bounded_file.h).

#include <cstddef>
#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace exitlane {

/// Largest data file read: far beyond any level, small enough to hold in memory.
inline constexpr std::size_t kMaxDataFileBytes = 16 << 20;
/// Deepest nesting of arrays and objects accepted; the formats themselves use four levels.
inline constexpr int kMaxDataNesting = 8;

/// The whole text of `path`; an error naming the file when it is not a regular file of at most
/// kMaxDataFileBytes or cannot be read.
std::expected<std::string, std::string> ReadDataFile(const std::string& path);

/// Parses `text` as JSON; an error naming `fileName` when it is not JSON or nests deeper than
/// kMaxDataNesting.
std::expected<nlohmann::json, std::string> ParseDataJson(std::string_view text,
                                                         std::string_view fileName);

}  // namespace exitlane
