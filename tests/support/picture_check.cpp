/*
 * Decodes a PNG into a flat buffer of four bytes per pixel and answers questions about the colours
 * in it. A lookup by screen point only flips the vertical axis and then takes the same clamped
 * path as a lookup by picture coordinates. Alpha is decoded but plays no part in lookups, counting
 * or comparison.
 */
#include "support/picture_check.h"

#include <png.h>

#include <algorithm>
#include <unordered_set>

namespace exitlane::testing {

std::optional<el::render::Picture> ReadPng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    el::render::Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    // The size macro reads the image's format, so the format must be set before this line.
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // Either way libpng frees what it holds for `image`.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
        return std::nullopt;
    return picture;
}

Rgb PixelAt(const el::render::Picture& picture, int x, int y) {
    x = std::clamp(x, 0, picture.width - 1);
    y = std::clamp(y, 0, picture.height - 1);
    size_t i = (static_cast<size_t>(y) * picture.width + x) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
}

Rgb PixelAtScreenPoint(const el::render::Picture& picture, el::Vec2 point) {
    // In a picture 960 high, a point at y = 0.5 truncates to 0 and reads row 959, the bottom one.
    return PixelAt(picture, static_cast<int>(point.x),
                   picture.height - 1 - static_cast<int>(point.y));
}

int DistinctColours(const el::render::Picture& picture) {
    std::unordered_set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        colours.insert(static_cast<std::uint32_t>(picture.rgba[i]) << 16 |
                       static_cast<std::uint32_t>(picture.rgba[i + 1]) << 8 | picture.rgba[i + 2]);
    return static_cast<int>(colours.size());
}

bool LooksLike(Rgb pixel, el::Color expected) {
    float want[3] = {expected.r * 255, expected.g * 255, expected.b * 255};
    float got[3] = {static_cast<float>(pixel.r), static_cast<float>(pixel.g),
                    static_cast<float>(pixel.b)};
    float wantSum = want[0] + want[1] + want[2], gotSum = got[0] + got[1] + got[2];
    // Black has no channel shares to compare and would divide by zero below.
    if (wantSum <= 0)
        return gotSum < 30;
    float brightness = gotSum / wantSum;
    if (brightness < 0.8f || brightness > 1.35f)
        return false;
    // Comparing each channel's share of the sum cancels brightness: (200, 100, 0) and (240, 120,
    // 0) have equal shares.
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] / gotSum - want[c] / wantSum) > 0.04f)
            return false;
    return true;
}

}  // namespace exitlane::testing
