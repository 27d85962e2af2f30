#include "render/app_icon.h"

#include <algorithm>
#include <cmath>

namespace el::render {
namespace {

/// Distance outside a rounded rectangle centred on the tile (negative inside).
float Outside(float x, float y, float halfW, float halfH, float radius) {
    float qx = std::max(std::abs(x) - halfW + radius, 0.0f);
    float qy = std::max(std::abs(y) - halfH + radius, 0.0f);
    return std::sqrt(qx * qx + qy * qy) - radius;
}

}  // namespace

Picture DrawAppIcon(int size, IconShape shape) {
    // The drawing is laid out on a 64-unit tile and scaled to `size` pixels; a full-bleed icon
    // draws the car smaller, inside the mask's circle.
    bool fullBleed = shape == IconShape::FullBleed;
    float units = fullBleed ? 80 : 64;
    float unitsPerPixel = units / static_cast<float>(size);
    Picture icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float x = (static_cast<float>(px) + 0.5f) * unitsPerPixel - units / 2;
            float y = (static_cast<float>(py) + 0.5f) * unitsPerPixel - units / 2;
            std::uint8_t* rgba = &icon.rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            auto paint = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b, float distance) {
                float cover = std::clamp(0.5f - distance / unitsPerPixel, 0.0f, 1.0f);
                if (cover <= 0)
                    return;
                rgba[0] = r, rgba[1] = g, rgba[2] = b;
                rgba[3] = static_cast<std::uint8_t>(std::max<float>(rgba[3], 255 * cover));
            };
            paint(0xe8, 0x4a, 0x5f, fullBleed ? -units : Outside(x, y, 31, 31, 12));  // the tile
            paint(0x26, 0x27, 0x2b, Outside(x, y, 16, 21, 4));             // the wheels' shadow
            paint(0xff, 0xff, 0xff, Outside(x, y, 13, 22, 7));             // the body
            paint(0x2f, 0x3e, 0x5c, Outside(x, y + 3, 9.5f, 9, 3));        // the cabin's glass
            paint(0xff, 0xff, 0xff, Outside(x, y + 2.5f, 7.5f, 5.5f, 2));  // the roof
        }
    return icon;
}

}  // namespace el::render
