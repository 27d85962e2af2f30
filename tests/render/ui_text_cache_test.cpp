// The text cache's measures: its two fonts are set to each size as it is asked for, and its
// widths are kept between frames, so a measure must be that of its own size, whatever was measured
// before it.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "render/ui_text_cache.h"

namespace {

using el::render::UiTextCache;

struct Case {
    const char* text;
    int pixelSize;
    bool bold;
};

const Case kCases[] = {
    {"LEVEL COMPLETE!", 40, true},
    {"Swipe a car", 18, false},
    {"x2", 64, true},
    {"LEVEL COMPLETE!", 22, false},
    {"Swipe a car", 18, true},
    {"x2", 30, true},
    {"100", 7, false},
};

struct Measured {
    int width, lineHeight;

    bool operator==(const Measured&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Measured& m) {
        return out << m.width << " px wide, lines " << m.lineHeight << " px apart";
    }
};

/// The case measured by a cache of its own that has measured nothing else.
Measured Alone(const Case& c) {
    UiTextCache fresh;
    EXPECT_TRUE(fresh.Init());
    return {fresh.WidestLine(c.text, c.pixelSize, c.bold), fresh.LineHeight(c.pixelSize, c.bold)};
}

TEST(UiTextCacheTest, AMeasureIsThatOfItsSizeWhateverWasMeasuredBefore) {
    std::vector<Measured> alone;
    for (const Case& c : kCases) {
        alone.push_back(Alone(c));
        // DejaVu Sans's letters are about half an em wide, its lines a little over an em apart.
        auto letters = static_cast<int>(std::strlen(c.text));
        EXPECT_GT(alone.back().width, c.pixelSize * letters / 3) << c.text << " at " << c.pixelSize;
        EXPECT_LT(alone.back().width, c.pixelSize * letters) << c.text << " at " << c.pixelSize;
        EXPECT_GE(alone.back().lineHeight, c.pixelSize) << c.pixelSize;
        EXPECT_LT(alone.back().lineHeight, 2 * c.pixelSize) << c.pixelSize;
    }
    UiTextCache shared;
    ASSERT_TRUE(shared.Init());
    // The cases in turn and then backwards, across frames that keep some widths and let others go.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
            int at = round % 2 == 0 ? i : static_cast<int>(std::size(kCases)) - 1 - i;
            const Case& c = kCases[at];
            Measured measured{shared.WidestLine(c.text, c.pixelSize, c.bold),
                              shared.LineHeight(c.pixelSize, c.bold)};
            EXPECT_EQ(measured, alone[at])
                << c.text << " at " << c.pixelSize << " px, round " << round;
        }
        for (int frame = 0; frame < 200 * round; ++frame)
            shared.NextFrame();
    }
}

}  // namespace
