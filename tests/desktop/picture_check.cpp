#include "desktop/picture_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace exitlane::testing {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

}  // namespace

std::optional<el::desktop::Picture> ReadGamePng(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 8 + 25)
        return std::nullopt;
    el::desktop::Picture picture;
    std::vector<std::uint8_t> zlib;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        std::uint32_t length = U32(bytes, at);
        std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        if (at + 12 + length > bytes.size())
            return std::nullopt;
        auto data = bytes.begin() + static_cast<std::ptrdiff_t>(at + 8);
        if (type == "IHDR") {
            picture.width = static_cast<int>(U32(bytes, at + 8));
            picture.height = static_cast<int>(U32(bytes, at + 12));
            if (bytes[at + 16] != 8 || bytes[at + 17] != 6)
                return std::nullopt;
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), data, data + length);
        }
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    for (size_t at = 2; at + 5 <= zlib.size();) {
        std::uint8_t header = zlib[at];
        if ((header & 6) != 0)
            return std::nullopt;  // only stored blocks
        size_t n = zlib[at + 1] | zlib[at + 2] << 8;
        if (at + 5 + n > zlib.size())
            return std::nullopt;
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + n));
        at += 5 + n;
        if (header & 1)
            break;
    }
    size_t row = static_cast<size_t>(picture.width) * 4;
    if (picture.width <= 0 || raw.size() != (row + 1) * picture.height)
        return std::nullopt;
    for (int y = 0; y < picture.height; ++y) {
        auto start = raw.begin() + static_cast<std::ptrdiff_t>(y * (row + 1));
        if (*start != 0)
            return std::nullopt;
        picture.rgba.insert(picture.rgba.end(), start + 1,
                            start + 1 + static_cast<std::ptrdiff_t>(row));
    }
    return picture;
}

Rgb PixelAt(const el::desktop::Picture& picture, int x, int y) {
    x = std::clamp(x, 0, picture.width - 1);
    y = std::clamp(y, 0, picture.height - 1);
    size_t i = (static_cast<size_t>(y) * picture.width + x) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
}

Rgb PixelAtScreenPoint(const el::desktop::Picture& picture, el::Vec2 point) {
    return PixelAt(picture, static_cast<int>(point.x),
                   picture.height - 1 - static_cast<int>(point.y));
}

int DistinctColours(const el::desktop::Picture& picture) {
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
    if (wantSum <= 0)
        return gotSum < 30;
    float brightness = gotSum / wantSum;
    if (brightness < 0.8f || brightness > 1.35f)
        return false;
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] / gotSum - want[c] / wantSum) > 0.04f)
            return false;
    return true;
}

}  // namespace exitlane::testing
