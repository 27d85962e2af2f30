// The game's icon at every size a desktop asks for: the same drawing, scaled.

#include <gtest/gtest.h>

#include <cmath>

#include "render/app_icon.h"
#include "support/picture_check.h"

namespace exitlane::testing {
namespace {

// Samples the drawn icon's pixels and compares them exactly. The plain tile is checked at a few
// spots given in the drawing's own 64 units, so one table serves every size. The full-bleed form
// is scanned whole instead: each pixel has to be opaque and, where it isn't the tile's coral,
// close to the centre.
TEST(AppIconTest, EverySizeShowsTheWhiteCarOnTheCoralTile) {
    // Points of the drawing on its 64-unit tile, and what lies there.
    struct Spot {
        const char* name;
        float x, y;
        int r, g, b, alpha;
    } spots[] = {
        {"the roof, in the middle", 32, 32, 0xff, 0xff, 0xff, 255},
        {"the tile, before the car's nose", 32, 4, 0xe8, 0x4a, 0x5f, 255},
        {"the tile, beside the car", 6, 32, 0xe8, 0x4a, 0x5f, 255},
        {"the rounded corner, outside the tile", 0.5f, 0.5f, 0, 0, 0, 0},
    };
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        el::render::Picture icon = el::render::DrawAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(size) * size * 4);
        for (const Spot& s : spots) {
            // Drawing units become pixels by size / 64, rounded down: at size 16 the spot (32, 4)
            // is pixel (8, 1), and the corner's 0.5 is pixel 0.
            int x = static_cast<int>(s.x * size / 64), y = static_cast<int>(s.y * size / 64);
            Rgb pixel = PixelAt(icon, x, y);
            int alpha = icon.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3];
            EXPECT_EQ(alpha, s.alpha) << size << ": " << s.name;
            if (s.alpha > 0) {
                EXPECT_EQ(pixel.r, s.r) << size << ": " << s.name;
                EXPECT_EQ(pixel.g, s.g) << size << ": " << s.name;
                EXPECT_EQ(pixel.b, s.b) << size << ": " << s.name;
            }
        }
    }
}

TEST(AppIconTest, TheFullBleedIconIsOpaqueWithItsCarInsideTheMasksCircle) {
    for (int size : {192, 512}) {
        el::render::Picture icon = el::render::DrawAppIcon(size, el::render::IconShape::FullBleed);
        ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(size) * size * 4);
        int car = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(icon.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3], 255)
                    << size << ": " << x << "," << y;
                Rgb pixel = PixelAt(icon, x, y);
                bool coral = pixel.r == 0xe8 && pixel.g == 0x4a && pixel.b == 0x5f;
                float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
                // Whatever isn't exactly coral counts as the car, blended edge pixels too. Its
                // centre has to lie within 0.4 of the size, 76.8 pixels from the middle at size
                // 192.
                if (!coral) {
                    ++car;
                    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 0.4f * size)
                        << size << ": " << x << "," << y;
                }
            }
        // A bare coral square would pass the loop above; at size 192 this asks for more than 3686
        // car pixels.
        EXPECT_GT(car, size * size / 10) << "the car is there";
    }
}

}  // namespace
}  // namespace exitlane::testing
