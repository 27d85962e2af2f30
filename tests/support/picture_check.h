#pragma once
// Reading back the game's own screenshots and looking at their colours.

#include <optional>
#include <string>

#include "desktop/png_writer.h"
#include "platform/math.h"

namespace exitlane::testing {

/// Reads a PNG file as 8-bit RGBA; nullopt when it cannot be read or is not a PNG file.
std::optional<el::render::Picture> ReadPng(const std::string& file);

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// The pixel at (x, y), counted from the top-left.
Rgb PixelAt(const el::render::Picture& picture, int x, int y);
/// The pixel at a screen point as the engine counts it (pixels, origin bottom-left).
Rgb PixelAtScreenPoint(const el::render::Picture& picture, el::Vec2 point);
/// How many different colours the picture holds (a blank picture has one).
int DistinctColours(const el::render::Picture& picture);
/// The colour looks like `expected` lit by the game's light: the same hue, a brightness between
/// 0.8 and 1.35 of it.
bool LooksLike(Rgb pixel, el::Color expected);

}  // namespace exitlane::testing
