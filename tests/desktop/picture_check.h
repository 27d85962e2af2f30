#pragma once
// Reading back the game's own screenshots and looking at their colours.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/png_writer.h"
#include "platform/math.h"

namespace exitlane::testing {

/// Reads a PNG file as the game writes it (8-bit RGBA, no row filters, stored or fixed-Huffman
/// deflate blocks); nullopt for anything else.
std::optional<el::desktop::Picture> ReadGamePng(const std::string& file);
/// The same from the bytes of the file.
std::optional<el::desktop::Picture> DecodeGamePng(const std::vector<std::uint8_t>& bytes);

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// The pixel at (x, y), counted from the top-left.
Rgb PixelAt(const el::desktop::Picture& picture, int x, int y);
/// The pixel at a screen point as the engine counts it (pixels, origin bottom-left).
Rgb PixelAtScreenPoint(const el::desktop::Picture& picture, el::Vec2 point);
/// How many different colours the picture holds (a blank picture has one).
int DistinctColours(const el::desktop::Picture& picture);
/// The colour looks like `expected` lit by the game's light: the same hue, a brightness between
/// 0.8 and 1.35 of it.
bool LooksLike(Rgb pixel, el::Color expected);

}  // namespace exitlane::testing
