#include "desktop/png_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace el::desktop {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[5],
              const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}

/// Writes bits least significant first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : _out(out) {}

    void Put(std::uint32_t bits, int count) {
        _buffer |= static_cast<std::uint64_t>(bits) << _count;
        _count += count;
        while (_count >= 8) {
            _out.push_back(static_cast<std::uint8_t>(_buffer));
            _buffer >>= 8;
            _count -= 8;
        }
    }
    /// A Huffman code, which deflate stores most significant bit first.
    void PutCode(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1) << (length - 1 - i);
        Put(reversed, length);
    }
    void Flush() {
        if (_count > 0)
            _out.push_back(static_cast<std::uint8_t>(_buffer));
        _buffer = 0;
        _count = 0;
    }

private:
    std::vector<std::uint8_t>& _out;
    std::uint64_t _buffer = 0;
    int _count = 0;
};

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

/// A literal/length symbol in deflate's fixed Huffman code.
void PutSymbol(BitWriter& bits, int symbol) {
    if (symbol < 144)
        bits.PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.PutCode(symbol - 256, 7);
    else
        bits.PutCode(0xc0 + symbol - 280, 8);
}

void PutMatch(BitWriter& bits, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length)
        --l;
    PutSymbol(bits, 257 + l);
    bits.Put(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance)
        --d;
    bits.PutCode(static_cast<std::uint32_t>(d), 5);
    bits.Put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

/// A zlib stream of one fixed-Huffman deflate block, with greedy LZ77 matching. Screenshots are
/// mostly flat colour, so runs and repeated rows shrink them many times over.
std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
    constexpr int kWindow = 32768, kMinMatch = 4, kMaxMatch = 258, kChain = 16;
    constexpr int kHashBits = 16;
    std::vector<std::uint8_t> z{0x78, 0x01};
    BitWriter bits(z);
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // fixed Huffman codes
    std::vector<int> head(1 << kHashBits, -1), previous(raw.size(), -1);
    auto hash = [&](size_t i) {
        std::uint32_t v = raw[i] | raw[i + 1] << 8 | raw[i + 2] << 16 |
                          static_cast<std::uint32_t>(raw[i + 3]) << 24;
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto remember = [&](size_t i) {
        if (i + kMinMatch > raw.size())
            return;
        std::uint32_t h = hash(i);
        previous[i] = head[h];
        head[h] = static_cast<int>(i);
    };
    size_t i = 0;
    while (i < raw.size()) {
        int bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= raw.size()) {
            int limit = static_cast<int>(std::min<size_t>(kMaxMatch, raw.size() - i));
            int candidate = head[hash(i)];
            for (int step = 0; candidate >= 0 && step < kChain; ++step) {
                int distance = static_cast<int>(i) - candidate;
                if (distance > kWindow)
                    break;
                int length = 0;
                while (length < limit && raw[candidate + length] == raw[i + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit)
                        break;
                }
                candidate = previous[candidate];
            }
        }
        if (bestLength >= kMinMatch) {
            PutMatch(bits, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k)
                remember(i + k);
            i += bestLength;
        } else {
            PutSymbol(bits, raw[i]);
            remember(i);
            ++i;
        }
    }
    PutSymbol(bits, 256);  // end of block
    bits.Flush();
    std::uint32_t a = 1, b = 0;  // Adler-32
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(z, (b << 16) | a);
    return z;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
    size_t row = static_cast<size_t>(picture.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // no filter
        auto begin = picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * row);
        raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(row));
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(picture.width));
    PutU32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Zlib(raw));
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    std::vector<std::uint8_t> bytes = EncodePng(picture);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    if (out)
        out.close();
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace el::desktop
