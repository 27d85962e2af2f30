#pragma once
// Draws the interface over the 3D view: every active canvas, then the developer panels' buttons.
//
// The frame loop calls, after the 3D pass and before the swap (or the screenshot's read-back):
//   uiRenderer.Draw(engine.scene(), drawableWidth, drawableHeight);

#include <epoxy/gl.h>

#include <expected>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/ui_rect.h"
#include "render/gl_util.h"
#include "render/ui_text_cache.h"

namespace el {
class Scene;
class Text;
struct Affine2;
struct UiElement;
}  // namespace el

namespace el::render {

/// Owns the interface's GL program, the pictures drawn so far (as mipmapped textures, one for each
/// size they are drawn at) and the text cache. The layout is the engine's (engine/ui_layout.h) on
/// the input's screen size, scaled to the framebuffer, so what is drawn is exactly what the
/// pointer hits. The immediate-mode GUI buttons drawn are those of the latest GUI pass. Needs a
/// current GL 3.3 context.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Builds the program and opens the fonts; the error says what failed.
    std::expected<void, std::string> Init();
    /// Draws into the bound framebuffer of `widthPx` x `heightPx` pixels, over what is there.
    void Draw(const Scene& scene, int widthPx, int heightPx);
    /// Pixels per layout unit at which the text of `element` is rendered: the canvas's
    /// resolution, times the power of two at or above the object's own scale (up to 8).
    static float TextPixelsPerUnit(const UiElement& element);
    /// The label's pixel size on a developer panel's button `buttonHeight` GUI pixels tall, on a
    /// framebuffer of `pixelRatio` pixels per GUI pixel.
    static int GuiLabelPixelSize(float buttonHeight, float pixelRatio);
    /// The colours of a developer panel's button: its rim, and the face inside it that its white
    /// label is written on.
    static Color GuiRimColor(bool pressed, bool hovered);
    static Color GuiFaceColor(bool pressed, bool hovered);
    /// The draw calls and triangles of the last Draw.
    gl::DrawCounts lastFrame() const { return _lastFrame; }

private:
    /// A quad of `geometry` (local units) under `toPixels`. With a texture, `texture` spans
    /// `textureRect` (rows from the top), a premultiplied picture or, with `coverage`, a text's
    /// coverage in its red channel; without, `shape` rounded by `radius` gives its outline.
    struct Quad {
        Rect geometry;
        Rect shape;
        float radius = 0;
        Color color;  // straight alpha
        GLuint texture = 0;
        bool coverage = false;
        Rect textureRect;
    };

    void DrawInterface(const Scene& scene, int widthPx, int heightPx);
    void DrawElement(const UiElement& element, const Affine2& layoutToPixels);
    void DrawImage(const UiElement& element, const Affine2& toPixels, Color tint);
    void DrawText(const UiElement& element, const Affine2& toPixels, float pixelsPerUnit,
                  Color tint);
    void DrawTextBlock(const UiTextCache::Block& block, Rect area, int alignment, bool bold,
                       const Affine2& toPixels, float pixelsPerUnit, Color color);
    void DrawGui(const Scene& scene, const Affine2& layoutToPixels, float pixelRatio);
    /// Adds the quad to the batch, drawing the batch first when the quad cannot join it.
    void DrawQuad(const Affine2& toPixels, const Quad& quad);
    /// Draws the quads batched so far.
    void Flush();
    /// The texture of the named picture for drawing `side` pixels square; 0 for a name no
    /// picture has.
    GLuint Picture(const std::string& name, float side);

    gl::Program _program;
    gl::VertexBuffer _quad;
    std::vector<float> _batch;  // per quad: what the program reads of it
    GLuint _batchTexture = 0;   // the picture of the batch's textured quads; 0 before any
    UiTextCache _text;
    std::map<std::pair<std::string, int>, GLuint> _pictures;  // by name and size; 0: no picture
    int _width = 0, _height = 0;
    gl::DrawCounts _lastFrame;
};

}  // namespace el::render
