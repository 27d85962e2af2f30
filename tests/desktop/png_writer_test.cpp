// The screenshots' PNG files: what goes in comes back out, and the file is a valid PNG.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "desktop/picture_check.h"
#include "desktop/png_writer.h"

namespace exitlane::testing {
namespace {

using el::desktop::Picture;

Picture Make(int width, int height, std::uint8_t (*channel)(int x, int y, int c)) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                p.rgba.push_back(channel(x, y, c));
    return p;
}

struct PngCase {
    const char* name;
    Picture picture;
};

class PngWriterTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngWriterTest, DecodesToThePictureWritten) {
    const Picture& picture = GetParam().picture;
    std::vector<std::uint8_t> png = el::desktop::EncodePng(picture);
    auto back = DecodeGamePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, picture.width);
    EXPECT_EQ(back->height, picture.height);
    EXPECT_EQ(back->rgba, picture.rgba);
    // The fixed ending every PNG file has: an empty IEND chunk and its CRC.
    const std::uint8_t kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    ASSERT_GE(png.size(), sizeof kEnd);
    EXPECT_TRUE(std::equal(std::begin(kEnd), std::end(kEnd), png.end() - sizeof kEnd));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngWriterTest,
    ::testing::Values(
        PngCase{"one_pixel",
                Make(1, 1, [](int, int, int c) -> std::uint8_t { return 40 * c + 1; })},
        PngCase{"flat_screen",
                Make(540, 96, [](int, int, int c) -> std::uint8_t { return c == 1 ? 200 : 90; })},
        PngCase{"noise", Make(97, 61,
                              [](int x, int y, int c) -> std::uint8_t {
                                  unsigned v = (x * 73856093u) ^ (y * 19349663u) ^ (c * 83492791u);
                                  return static_cast<std::uint8_t>((v * 2654435761u) >> 24);
                              })},
        // Long runs that end at every possible length and repeat a row above, far back.
        PngCase{"stripes_and_runs", Make(700, 40,
                                         [](int x, int y, int c) -> std::uint8_t {
                                             return static_cast<std::uint8_t>(
                                                 (x / (1 + y % 7)) % 3 * 60 + c + (y % 5 == 0) * 7);
                                         })}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exitlane::testing
