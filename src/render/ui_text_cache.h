#pragma once
// Text for the interface: DejaVu Sans through SDL2_ttf, rendered a line at a time into textures
// that are kept while they are drawn.

#include <epoxy/gl.h>

#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace el::render {

/// Owns the two opened fonts (regular and bold, each set to the pixel size asked for at the time),
/// the widths of the texts measured recently and a texture per line of text drawn recently. A font
/// holds its face's tables and shaping data once, whatever the sizes drawn, and the texts of a
/// screen that stays put are measured and drawn without asking the font again. A width or a line
/// not used for a few seconds' worth of frames is freed. A line's texture holds its coverage
/// alone, in the red channel, to be drawn in the text's colour. Needs a current GL context.
class UiTextCache {
public:
    /// One rendered line.
    struct Line {
        GLuint texture = 0;
        int width = 0, height = 0;  ///< pixels
        std::uint64_t lastUsed = 0;
    };

    UiTextCache() = default;
    ~UiTextCache();
    UiTextCache(const UiTextCache&) = delete;
    UiTextCache& operator=(const UiTextCache&) = delete;

    /// Starts SDL2_ttf and opens the fonts' files; the error says what failed.
    std::expected<void, std::string> Init();
    /// Called once per frame drawn: frees lines left unused for a while.
    void NextFrame();

    /// The text broken into lines no wider than `maxWidth` pixels (at '\n' and between words; a
    /// single word wider than that stays whole).
    std::vector<std::string> Wrap(std::string_view text, int pixelSize, bool bold, int maxWidth);
    /// The width of the widest of the text's lines (broken at '\n' only), in pixels.
    int WidestLine(std::string_view text, int pixelSize, bool bold);
    /// Distance between the baselines of two lines, in pixels.
    int LineHeight(int pixelSize, bool bold);

    /// A text laid out as the interface draws it.
    struct Block {
        int pixelSize = 0;
        std::vector<std::string> lines;
    };
    /// How much room a laid-out text takes, in pixels.
    struct Extent {
        int width = 0;   ///< of the widest line
        int height = 0;  ///< of all the lines, baseline to baseline
    };
    /// The text broken into lines no wider than `width` pixels, at `pixelSize`; with `shrink`, at
    /// the largest size up to `pixelSize` (down to a third of it) at which it fits `width` x
    /// `height` pixels unbroken.
    Block LayOut(std::string_view text, int pixelSize, bool bold, bool shrink, int width,
                 int height);
    /// The room `block`, laid out in the bold or regular face, takes.
    Extent ExtentOf(const Block& block, bool bold);
    /// The texture of one line; a line with no width (an empty line) has texture 0.
    const Line& Render(const std::string& line, int pixelSize, bool bold);

private:
    /// One weight's font, and the pixel size it is set to.
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    /// A text's width at one size and weight.
    struct Measure {
        int width = 0;
        bool known = false;
        std::uint64_t lastUsed = 0;
    };

    /// The weight's font set to `pixelSize`; nullptr where it cannot be.
    TTF_Font* Font(int pixelSize, bool bold);
    /// The width of one line of text, in pixels.
    int Width(const std::string& text, int pixelSize, bool bold);

    bool _startedTtf = false;
    Face _faces[2];  // regular, bold
    std::map<std::tuple<std::string, int, bool>, Measure> _widths;
    std::map<std::pair<int, bool>, int> _lineSkips;  // by pixel size and weight
    std::map<std::tuple<std::string, int, bool>, Line> _lines;
    std::uint64_t _frame = 0;
};

}  // namespace el::render
