/*
 * Reads the PNG files the game writes back into pixels and measures pictures for the tests.
 * DecodeGamePng walks the chunks, joins the compressed data, has Inflater unpack it and strips the
 * filter byte from each row; ReadGamePng does the same from a file. It accepts just the forms it
 * knows and answers anything else with nullopt. The remaining functions look up pixels, count
 * colours and compare shades on a decoded or freshly drawn picture, and expect it to hold at least
 * one pixel.
 */
#include "desktop/picture_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace exitlane::testing {
namespace {

// PNG numbers are big-endian: the bytes 0, 0, 1, 2 give 258. The caller makes sure that four bytes
// are there.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

/// Inflates the deflate blocks the game writes: stored ones and fixed-Huffman ones.
class Inflater {
public:
    // Keeps a reference, so the input must outlive the Inflater.
    explicit Inflater(const std::vector<std::uint8_t>& in) : _in(in) {}

    // Each block opens with one bit that marks the last block and two bits for its type. Types
    // other than 0 and 1 are refused.
    std::optional<std::vector<std::uint8_t>> Run() {
        std::vector<std::uint8_t> out;
        bool last = false;
        while (!last) {
            last = Bits(1);
            int type = static_cast<int>(Bits(2));
            if (type == 0) {
                // A stored block starts at the next whole byte: bit 3 moves to 8, while bit 8
                // stays.
                _bit = (_bit + 7) / 8 * 8;
                size_t at = _bit / 8;
                if (at + 4 > _in.size())
                    return std::nullopt;
                // The length is little-endian, unlike PNG's own numbers. It fills two of the four
                // bytes before the data; the other two are its complement and are skipped.
                size_t n = _in[at] | _in[at + 1] << 8;
                if (at + 4 + n > _in.size())
                    return std::nullopt;
                out.insert(out.end(), _in.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           _in.begin() + static_cast<std::ptrdiff_t>(at + 4 + n));
                _bit = (at + 4 + n) * 8;
            } else if (type == 1) {
                if (!Fixed(out))
                    return std::nullopt;
            } else {
                return std::nullopt;
            }
            // Bits gives zeros past the end but still advances, so an overrun shows here as a
            // position beyond the input.
            if (_bit > _in.size() * 8)
                return std::nullopt;
        }
        return out;
    }

private:
    // Takes plain numbers least significant bit first, the opposite order to Code.
    std::uint32_t Bits(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i, ++_bit)
            if (_bit / 8 < _in.size())
                v |= ((_in[_bit / 8] >> (_bit % 8)) & 1u) << i;
        return v;
    }
    /// One Huffman code read most significant bit first.
    std::uint32_t Code(int length) {
        std::uint32_t v = 0;
        for (int i = 0; i < length; ++i)
            v = v << 1 | Bits(1);
        return v;
    }
    // Codes are 7, 8 or 9 bits long, and the value read so far tells whether another bit follows.
    // Symbol 65 has the 8-bit code 0x30 + 65 = 0x71: its first seven bits are 56, not below 24, so
    // one more bit is read and 0x71 - 0x30 gives 65.
    int FixedSymbol() {
        std::uint32_t c = Code(7);
        if (c < 24)
            return static_cast<int>(256 + c);
        c = c << 1 | Bits(1);
        if (c >= 0x30 && c < 0xc0)
            return static_cast<int>(c - 0x30);
        if (c >= 0xc0 && c < 0xc8)
            return static_cast<int>(280 + c - 0xc0);
        c = c << 1 | Bits(1);
        return static_cast<int>(144 + c - 0x190);
    }
    bool Fixed(std::vector<std::uint8_t>& out) {
        // Indexed by symbol - 257. Symbol 265 has base 11 and one extra bit, so it means a length
        // of 11 or 12.
        static constexpr int kLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                              15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                              67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr int kDistanceBase[] = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr int kDistanceExtra[] = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                 4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        while (_bit <= _in.size() * 8) {
            int symbol = FixedSymbol();
            if (symbol < 256) {
                out.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == 256)
                return true;
            // The code can spell 286 and 287, but they stand for no length and would index past
            // the tables.
            if (symbol > 285)
                return false;
            int length =
                kLengthBase[symbol - 257] + static_cast<int>(Bits(kLengthExtra[symbol - 257]));
            int d = static_cast<int>(Code(5));
            if (d > 29)
                return false;
            size_t distance = kDistanceBase[d] + Bits(kDistanceExtra[d]);
            // A copy cannot reach back before the first byte of output.
            if (distance > out.size())
                return false;
            // Copies byte by byte because the source may overlap what is being written: distance 1
            // and length 5 repeat the last byte five times.
            for (int k = 0; k < length; ++k)
                out.push_back(out[out.size() - distance]);
        }
        return false;
    }

    const std::vector<std::uint8_t>& _in;
    size_t _bit = 0;
};

}  // namespace

// A file that cannot be opened yields no bytes, which DecodeGamePng turns into nullopt.
std::optional<el::desktop::Picture> ReadGamePng(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return DecodeGamePng({std::istreambuf_iterator<char>(in), {}});
}

std::optional<el::desktop::Picture> DecodeGamePng(const std::vector<std::uint8_t>& bytes) {
    // The least that can be a PNG: the 8-byte signature and the 25-byte IHDR chunk.
    if (bytes.size() < 8 + 25)
        return std::nullopt;
    el::desktop::Picture picture;
    std::vector<std::uint8_t> zlib;
    // A chunk is a length, a type, the data and a checksum, so it takes 12 bytes besides its data.
    // Types other than the two handled below are stepped over.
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
            // 8 bits per channel and colour type 6, which is RGBA. The four bytes per pixel
            // assumed below depend on it.
            if (bytes[at + 16] != 8 || bytes[at + 17] != 6)
                return std::nullopt;
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
            zlib.insert(zlib.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (zlib.size() < 6)
        return std::nullopt;
    // Drops the two-byte zlib header and the four-byte checksum at the end, leaving bare deflate
    // data.
    std::vector<std::uint8_t> deflate(zlib.begin() + 2, zlib.end() - 4);
    auto inflated = Inflater(deflate).Run();
    if (!inflated)
        return std::nullopt;
    const std::vector<std::uint8_t>& raw = *inflated;
    size_t row = static_cast<size_t>(picture.width) * 4;
    // Each row carries one filter byte before its pixels, hence row + 1.
    if (picture.width <= 0 || raw.size() != (row + 1) * picture.height)
        return std::nullopt;
    for (int y = 0; y < picture.height; ++y) {
        auto start = raw.begin() + static_cast<std::ptrdiff_t>(y * (row + 1));
        // Filter 0 means the bytes are stored as they are; rows with another filter would need
        // undoing and are refused.
        if (*start != 0)
            return std::nullopt;
        picture.rgba.insert(picture.rgba.end(), start + 1,
                            start + 1 + static_cast<std::ptrdiff_t>(row));
    }
    return picture;
}

Rgb PixelAt(const el::desktop::Picture& picture, int x, int y) {
    // Points outside the picture take the nearest edge pixel.
    x = std::clamp(x, 0, picture.width - 1);
    y = std::clamp(y, 0, picture.height - 1);
    size_t i = (static_cast<size_t>(y) * picture.width + x) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
}

// Screen points count y from the bottom and picture rows from the top: in a picture 960 high, y
// 939.5 is row 960 - 1 - 939 = 20.
Rgb PixelAtScreenPoint(const el::desktop::Picture& picture, el::Vec2 point) {
    return PixelAt(picture, static_cast<int>(point.x),
                   picture.height - 1 - static_cast<int>(point.y));
}

// Alpha is ignored, so pixels that differ only in it count as one colour.
int DistinctColours(const el::desktop::Picture& picture) {
    std::unordered_set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        colours.insert(static_cast<std::uint32_t>(picture.rgba[i]) << 16 |
                       static_cast<std::uint32_t>(picture.rgba[i + 1]) << 8 | picture.rgba[i + 2]);
    return static_cast<int>(colours.size());
}

// Allows for lighting: the overall brightness may differ from the expected colour's, but the mix
// of red, green and blue must stay close.
bool LooksLike(Rgb pixel, el::Color expected) {
    float want[3] = {expected.r * 255, expected.g * 255, expected.b * 255};
    float got[3] = {static_cast<float>(pixel.r), static_cast<float>(pixel.g),
                    static_cast<float>(pixel.b)};
    float wantSum = want[0] + want[1] + want[2], gotSum = got[0] + got[1] + got[2];
    // Black has no mix to compare and would divide by zero, so any pixel dark enough passes.
    if (wantSum <= 0)
        return gotSum < 30;
    float brightness = gotSum / wantSum;
    // For #e84a5f the channels add up to 401, so a pixel's sum may lie from about 321 to 541. The
    // lower bound also keeps gotSum above zero for the division below.
    if (brightness < 0.8f || brightness > 1.35f)
        return false;
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] / gotSum - want[c] / wantSum) > 0.04f)
            return false;
    return true;
}

}  // namespace exitlane::testing
