#pragma once
// Writes pictures as PNG files (8-bit RGBA), through libpng.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "render/picture.h"

namespace el::desktop {

/// The PNG file's bytes for `picture`; the error says why it cannot be encoded.
std::expected<std::vector<std::uint8_t>, std::string> EncodePng(const render::Picture& picture);

/// Writes the PNG file; on failure the error names the file and the cause, and no file is left
/// behind.
std::expected<void, std::string> WritePng(const std::filesystem::path& file,
                                          const render::Picture& picture);

}  // namespace el::desktop
