#pragma once
// Writes pictures as PNG files (8-bit RGBA), through libpng.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "render/picture.h"

namespace el::desktop {

/// The PNG file's bytes for `picture`; false with `error` set when it cannot be encoded.
bool EncodePng(const render::Picture& picture, std::vector<std::uint8_t>& bytes,
               std::string& error);

/// Writes the PNG file; on failure answers false with `error` naming the file and the cause, and
/// leaves no file behind.
bool WritePng(const std::filesystem::path& file, const render::Picture& picture,
              std::string& error);

}  // namespace el::desktop
