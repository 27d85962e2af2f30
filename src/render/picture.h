#pragma once
// Pictures in memory and their sizes in pixels, as the drawing reads them back and the icon is
// drawn.

#include <cstdint>
#include <vector>

namespace el::render {

/// Size in pixels.
struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// An RGBA picture, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes
};

}  // namespace el::render
