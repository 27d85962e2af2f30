#pragma once
// The interface's pictures and icons, drawn by the program into bitmaps.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace el::render {

/// A square RGBA picture, 8 bits a channel, alpha premultiplied, rows from the top.
struct PictureBitmap {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

/// Draws the named picture (one of `el::kPictureNames`) at `size` x `size` pixels with smooth
/// edges; nullopt for a name it does not know.
std::optional<PictureBitmap> DrawPicture(std::string_view name, int size);

}  // namespace el::render
