// The screenshots' PNG files: what goes in comes back out, and a failure leaves no file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "desktop/png_writer.h"
#include "support/picture_check.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;
using el::render::Picture;

// Writes pictures with WritePng and reads them back to compare size and bytes, then checks that
// writes which cannot succeed return an error and leave no file. Make builds the pictures row by
// row, four channel bytes to a pixel, so the buffer holds width * height * 4 bytes. The tests work
// in a folder named after the process, made in SetUp and removed in TearDown.
Picture Make(int width, int height, std::uint8_t (*channel)(int x, int y, int c)) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                p.rgba.push_back(channel(x, y, c));
    return p;
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = fs::temp_directory_path() / ("exitlane-png-" + std::to_string(getpid()));
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path _folder;
};

TEST_F(PngWriterTest, ReadsBackThePictureWritten) {
    // The contents differ in kind: the single pixel has four different channel values (1, 41, 81,
    // 121), the screen repeats one pixel 51,840 times, and the noise hardly repeats at all.
    struct Case {
        const char* name;
        Picture picture;
    } cases[] = {
        {"one pixel", Make(1, 1, [](int, int, int c) -> std::uint8_t { return 40 * c + 1; })},
        {"a screen",
         Make(540, 96, [](int, int, int c) -> std::uint8_t { return c == 1 ? 200 : 90; })},
        // Rows of an odd width, see-through pixels included.
        {"noise", Make(97, 61,
                       [](int x, int y, int c) -> std::uint8_t {
                           // Unsigned arithmetic wraps at 32 bits, so the noise is the same on
                           // each run.
                           unsigned v = (x * 73856093u) ^ (y * 19349663u) ^ (c * 83492791u);
                           return static_cast<std::uint8_t>((v * 2654435761u) >> 24);
                       })},
    };
    for (const Case& c : cases) {
        // Each case writes over the file of the one before.
        fs::path file = _folder / "picture.png";
        auto written = el::desktop::WritePng(file, c.picture);
        ASSERT_TRUE(written) << c.name << ": " << written.error();
        auto back = ReadPng(file.string());
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->width, c.picture.width) << c.name;
        EXPECT_EQ(back->height, c.picture.height) << c.name;
        EXPECT_EQ(back->rgba, c.picture.rgba) << c.name;
    }
}

TEST_F(PngWriterTest, FailsNamingTheFileAndLeavesNothing) {
    Picture good = Make(4, 3, [](int, int, int) -> std::uint8_t { return 7; });
    Picture truncated = good;
    // 4 x 3 pixels need 48 bytes; this leaves 47.
    truncated.rgba.pop_back();
    struct Case {
        const char* name;
        fs::path file;
        Picture picture;
    } cases[] = {
        {"a missing folder", _folder / "none" / "shot.png", good},
        {"a folder in the way", _folder, good},
        {"fewer bytes than pixels", _folder / "short.png", truncated},
        {"no pixels", _folder / "empty.png", Picture{}},
    };
    for (const Case& c : cases) {
        auto written = el::desktop::WritePng(c.file, c.picture);
        ASSERT_FALSE(written) << c.name;
        EXPECT_NE(written.error().find(c.file.string()), std::string::npos)
            << c.name << ": " << written.error();
        // The folder in the way is the fixture's own and exists before the write, so its absence
        // cannot be asked for.
        if (c.file != _folder) {
            EXPECT_FALSE(fs::exists(c.file)) << c.name;
        }
    }
}

}  // namespace
}  // namespace exitlane::testing
