/*
 * Measures, wraps and shrinks text, and turns each line into a texture of its coverage. Layout
 * goes through Width and LineHeight, which ask the font only for what they have not kept, and
 * Render uploads a line the first time it is wanted. All three share Font, which resizes one font
 * object per weight, so a size holds only until the next request for that weight. Init has to come
 * first, because a measure that fails is kept too. NextFrame moves the counter by which widths and
 * lines age.
 */
#include "render/ui_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace el::render {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// An entry last used exactly 300 frames ago stays and goes one frame later; at 60 frames a second
// that is about five seconds.
constexpr std::uint64_t kKeepFrames = 300;
// Sizes are clamped before they become map keys, so requests for 2 and for 4 pixels share one
// entry.
constexpr int kMinPixels = 4, kMaxPixels = 400;

}  // namespace

// Needs the GL context still current for the textures. The fonts are closed before TTF_Quit, which
// shuts down the library they belong to.
UiTextCache::~UiTextCache() {
    for (auto& [key, line] : _lines)
        if (line.texture)
            glDeleteTextures(1, &line.texture);
    for (Face& face : _faces)
        if (face.font)
            TTF_CloseFont(face.font);
    if (_startedTtf)
        TTF_Quit();
}

std::expected<void, std::string> UiTextCache::Init() {
    for (const char* file : {kRegular, kBold}) {
        if (!std::filesystem::exists(file))
            return std::unexpected(std::string("the interface font is missing: ") + file +
                                   " (install fonts-dejavu-core)");
    }
    if (TTF_Init() != 0)
        return std::unexpected(std::string("SDL2_ttf did not start: ") + TTF_GetError());
    // Set before the fonts open, so that the destructor still calls TTF_Quit when one of them
    // fails.
    _startedTtf = true;
    for (bool bold : {false, true}) {
        Face& face = _faces[bold];
        face.font = TTF_OpenFont(bold ? kBold : kRegular, kMinPixels);
        if (!face.font)
            return std::unexpected(std::string("the interface font did not open: ") +
                                   TTF_GetError());
        face.pixelSize = kMinPixels;
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        // The first glyph loaded has FreeType study the face for its hinting, which takes a few
        // milliseconds: here rather than in the first frame drawn.
        int width = 0, height = 0;
        TTF_SizeUTF8(face.font, "a", &width, &height);
    }
    return {};
}

void UiTextCache::NextFrame() {
    ++_frame;
    for (auto it = _lines.begin(); it != _lines.end();) {
        if (_frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture)
                glDeleteTextures(1, &it->second.texture);
            // The entry holds the only copy of the texture's name, so the texture is deleted
            // before the erase.
            it = _lines.erase(it);
        } else {
            ++it;
        }
    }
    // Widths own no GL object and can simply be dropped. Line skips are not aged at all: 397 sizes
    // in two weights bound them to 794 small entries.
    std::erase_if(_widths,
                  [&](const auto& entry) { return _frame - entry.second.lastUsed > kKeepFrames; });
}

TTF_Font* UiTextCache::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    Face& face = _faces[bold];
    // The new size is recorded only when SDL2_ttf accepts it. After a failure the face still names
    // its old size, so the comparison below gives nullptr rather than a font at the wrong size. An
    // unopened face has size 0, which no clamped size equals.
    if (face.font && face.pixelSize != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0)
        face.pixelSize = pixelSize;
    return face.pixelSize == pixelSize ? face.font : nullptr;
}

int UiTextCache::Width(const std::string& text, int pixelSize, bool bold) {
    if (text.empty())
        return 0;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // A new entry starts with `known` false, which tells "not measured yet" from a true width of
    // 0. A failed measure is stored as 0 and stays until the entry ages out.
    Measure& measure = _widths[{text, pixelSize, bold}];
    measure.lastUsed = _frame;
    if (!measure.known) {
        int w = 0, h = 0;
        TTF_Font* font = Font(pixelSize, bold);
        measure.width = font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
        measure.known = true;
    }
    return measure.width;
}

int UiTextCache::WidestLine(std::string_view text, int pixelSize, bool bold) {
    int widest = 0;
    size_t start = 0;
    // The last line ends at size(), so the next start is size() + 1 and ends the loop: "ab\nc"
    // gives 0 to 2, then 3 to 4, then stops at 5.
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        widest =
            std::max(widest, Width(std::string(text.substr(start, end - start)), pixelSize, bold));
        start = end + 1;
    }
    return widest;
}

int UiTextCache::LineHeight(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // The pixel size itself is the starting value, and remains the line height if the font cannot
    // be set.
    auto [it, added] = _lineSkips.try_emplace({pixelSize, bold}, pixelSize);
    if (added)
        if (TTF_Font* font = Font(pixelSize, bold))
            it->second = TTF_FontLineSkip(font);
    return it->second;
}

std::vector<std::string> UiTextCache::Wrap(std::string_view text, int pixelSize, bool bold,
                                           int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        std::string line;
        size_t pos = 0;
        while (pos < paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            std::string word(
                paragraph.substr(pos, space == std::string_view::npos ? space : space - pos));
            std::string candidate = line.empty() ? word : line + " " + word;
            // A line's first word is accepted unmeasured, so an overlong word gets a line of its
            // own instead of an empty line before it.
            if (!line.empty() && Width(candidate, pixelSize, bold) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::string_view::npos)
                break;
            pos = space + 1;
        }
        // Runs for an empty paragraph too, so blank lines keep their place and even an empty text
        // yields one line.
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

UiTextCache::Block UiTextCache::LayOut(std::string_view text, int pixelSize, bool bold, bool shrink,
                                       int width, int height) {
    if (shrink) {
        int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        int smallest = std::max(1, pixelSize / 3);
        // Glyph widths do not scale exactly with the size: guess from the measure, then step down.
        for (int tries = 0; pixelSize > smallest && tries < 4; ++tries) {
            int wide = WidestLine(text, pixelSize, bold);
            int tall = LineHeight(pixelSize, bold) * lines;
            if (wide <= width && tall <= height)
                break;
            float scale = std::min(wide > 0 ? static_cast<float>(width) / wide : 1.0f,
                                   tall > 0 ? static_cast<float>(height) / tall : 1.0f);
            pixelSize = std::max(
                smallest, std::min(pixelSize - 1, static_cast<int>(std::floor(pixelSize * scale))));
        }
    }
    return {pixelSize, Wrap(text, pixelSize, bold, std::max(width, 1))};
}

UiTextCache::Extent UiTextCache::ExtentOf(const Block& block, bool bold) {
    Extent extent;
    for (const std::string& line : block.lines)
        extent.width = std::max(extent.width, Width(line, block.pixelSize, bold));
    extent.height = LineHeight(block.pixelSize, bold) * static_cast<int>(block.lines.size());
    return extent;
}

const UiTextCache::Line& UiTextCache::Render(const std::string& text, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // Map nodes do not move, so the returned reference survives later calls to Render, until
    // NextFrame erases the entry.
    Line& line = _lines[{text, pixelSize, bold}];
    line.lastUsed = _frame;
    // A height without a texture marks an empty or failed line, which is not tried again on each
    // draw.
    if (line.texture || line.height)
        return line;
    line.height = LineHeight(pixelSize, bold);
    TTF_Font* font = text.empty() ? nullptr : Font(pixelSize, bold);
    if (!font)
        return line;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return line;
    // White text: its alpha is all there is to keep, a byte a pixel.
    const SDL_PixelFormat& format = *rendered->format;
    std::vector<std::uint8_t> coverage(static_cast<size_t>(rendered->w) * rendered->h);
    for (int y = 0; y < rendered->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them beyond its width.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const std::uint8_t*>(rendered->pixels) + y * rendered->pitch);
        for (int x = 0; x < rendered->w; ++x)
            coverage[static_cast<size_t>(y) * rendered->w + x] =
                static_cast<std::uint8_t>((row[x] & format.Amask) >> format.Ashift);
    }
    line.width = rendered->w;
    line.height = rendered->h;
    SDL_FreeSurface(rendered);
    glGenTextures(1, &line.texture);
    glBindTexture(GL_TEXTURE_2D, line.texture);
    // Rows are packed a byte a pixel. Under GL's default alignment of 4, a row 5 pixels wide would
    // be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, line.width, line.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 coverage.data());
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, without which the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return line;
}

}  // namespace el::render
