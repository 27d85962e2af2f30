#pragma once
// Reading a small file whole that may be anything.
//
// The game's data files and configuration files come from its folder or from the command line,
// so they may be anything: a folder, a pipe, a device, a huge file, or JSON nested deep enough to
// exhaust the stack. They are read whole, only when they are regular files of a sane size, and
// parsed with a nesting bound.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace el {

/// The whole text of `path`; an error naming the file when it is not a regular file of at most
/// `maxBytes` or cannot be read. A pipe or a device is refused before it is opened.
std::expected<std::string, std::string> ReadBoundedFile(const std::filesystem::path& path,
                                                        std::size_t maxBytes);

/// Parses `text` as JSON; an error naming `fileName` when it is not JSON or nests arrays and
/// objects deeper than `maxNesting`. Nothing deeper is ever built.
std::expected<nlohmann::json, std::string> ParseBoundedJson(std::string_view text,
                                                            std::string_view fileName,
                                                            int maxNesting);

}  // namespace el
