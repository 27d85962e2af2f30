#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace exitlane {

/// Most files one list of the catalogue may name: far more levels than the game has.
inline constexpr std::size_t kMaxCatalogueEntries = 5'000;

/// The catalogue, read and checked: the level files of the ordinary levels and of the
/// challenges, in play order, named relative to the catalogue's folder. A catalogue without
/// challenges has none.
struct CatalogueFile {
    std::vector<std::string> levels;
    std::vector<std::string> challenges;
};

/// Reads a catalogue from its text; an error names the file, the field and what is wrong.
std::expected<CatalogueFile, std::string> ParseCatalogue(std::string_view text,
                                                         std::string_view fileName);
/// Reads a catalogue file from disk.
std::expected<CatalogueFile, std::string> LoadCatalogueFile(const std::string& path);

}  // namespace exitlane
