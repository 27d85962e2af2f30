/*
 * Draws the interface over whatever is in the framebuffer: first the laid-out elements, then the
 * buttons of the GUI context. DrawInterface sets the GL state and the pixel size, and each
 * element, text line or button becomes quads that DrawQuad appends to one shared batch. Flush
 * draws that batch as instances, either when a quad needs another texture or at the end of the
 * frame. There is no depth test, so the order of appending decides what lies on top. Colours are
 * premultiplied before they reach the shader, and the blend function counts on that.
 */
#include "render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui_layout.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "render/ui_pictures.h"

namespace el::render {

namespace {

// A picture is drawn at twice the pixels it covers, rounded up to a power of two within these
// bounds, so that its mipmaps always have a level finer than the screen and a tween of its scale
// makes only a few sizes.
constexpr int kSmallestPicture = 64, kLargestPicture = 256;

// Each quad is an instance: its corner comes per vertex, everything else per quad.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in mat4 iToClip;
layout(location = 5) in vec4 iGeometry;     // min.xy, max.xy in local units
layout(location = 6) in vec4 iColor;        // premultiplied
layout(location = 7) in vec4 iTextureRect;  // min.xy, max.xy in local units
layout(location = 8) in vec4 iShape;        // centre.xy, half size.xy in local units
layout(location = 9) in vec3 iParameters;   // fill (below), corner radius, pixels per unit
out vec2 vLocal;
flat out vec4 vColor;
flat out vec4 vTextureRect;
flat out vec4 vShape;
flat out vec3 vParameters;
void main() {
    vLocal = mix(iGeometry.xy, iGeometry.zw, aCorner);
    vColor = iColor;
    vTextureRect = iTextureRect;
    vShape = iShape;
    vParameters = iParameters;
    gl_Position = iToClip * vec4(vLocal, 0.0, 1.0);
}
)";

// Texture coordinates are measured from the texture rectangle, not from the quad, so a narrower
// quad crops the picture instead of squeezing it. Local y points up while rows run from the top,
// hence the flip. For shapes, the distance times the pixels per unit gives an edge one pixel wide
// at any scale.
constexpr const char* kFragment = R"(
in vec2 vLocal;
flat in vec4 vColor;
flat in vec4 vTextureRect;
flat in vec4 vShape;
flat in vec3 vParameters;
uniform sampler2D uTexture; // rows from the top
out vec4 fragColor;
// The fill: 0 the rounded shape, 1 a premultiplied picture, 2 a coverage texture in its red
// channel (text, tinted by the colour alone).
void main() {
    if (vParameters.x > 0.5) {
        vec2 uv = (vLocal - vTextureRect.xy) / (vTextureRect.zw - vTextureRect.xy);
        vec4 texel = texture(uTexture, vec2(uv.x, 1.0 - uv.y));
        fragColor = (vParameters.x > 1.5 ? texel.rrrr : texel) * vColor;
        return;
    }
    float radius = vParameters.y;
    vec2 q = abs(vLocal - vShape.xy) - (vShape.zw - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - d * vParameters.z, 0.0, 1.0);
    fragColor = vColor * coverage;
}
)";

// The blend function adds the source unscaled, so alpha must already be in the colour: white at
// alpha 0.5 becomes 0.5 in all four channels.
Color Premultiplied(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// The look of an element: its groups' opacity, and the dimmed or pressed look of its button.
Color Tint(const UiElement& e) {
    // With dim at 1 the colour falls to 0.58 and the alpha to 0.7 of its value; a press multiplies
    // the colour by a further 0.82.
    float shade = (1 - 0.42f * e.dim) * (e.pressed ? 0.82f : 1.0f);
    return {shade, shade, shade, e.alpha * (1 - 0.3f * e.dim)};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The square root of the area scale: 2 by 8 gives 4. Rotation does not change it, and abs covers
// mirrored transforms.
float PixelsPerUnit(const Affine2& m) {
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

// A rectangle smaller than twice the inset gets a negative size, which DrawQuad drops.
Rect Inset(Rect r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

}  // namespace

// Needs the GL context to be current still. Entries of 0 stand for names without a picture and own
// nothing.
UiRenderer::~UiRenderer() {
    for (auto& [key, texture] : _pictures)
        if (texture)
            glDeleteTextures(1, &texture);
}

std::expected<void, std::string> UiRenderer::Init() {
    auto program = gl::Program::Build("interface", kVertex, kFragment);
    if (!program)
        return std::unexpected(program.error());
    _program = std::move(*program);
    // One corner per vertex, then 35 floats per instance. A mat4 takes four locations, 1 to 4, and
    // the order must be the one in which DrawQuad appends.
    _quad =
        gl::VertexBuffer({{0, 2}}, GL_STATIC_DRAW,
                         {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 3}});
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const unsigned indices[] = {0, 1, 2, 0, 2, 3};
    _quad.Upload(corners, 8, indices, 6);
    return _text.Init();
}

// Taking the difference outside DrawInterface gives a correct count, zero, even when that returns
// early.
void UiRenderer::Draw(const Scene& scene, int widthPx, int heightPx) {
    gl::DrawCounts before = gl::Counted();
    DrawInterface(scene, widthPx, heightPx);
    _lastFrame = gl::Counted() - before;
}

void UiRenderer::DrawInterface(const Scene& scene, int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0)
        return;
    // DrawQuad maps pixels to clip space with these, so they are set before anything is queued.
    _width = widthPx;
    _height = heightPx;
    const Input& input = scene.input();
    // At least 1, as both are divisors below.
    int layoutWidth = std::max(input.screenWidth(), 1),
        layoutHeight = std::max(input.screenHeight(), 1);
    // The layout is in the input's pixels; the framebuffer may be larger on a high-DPI screen.
    Affine2 layoutToPixels{static_cast<float>(widthPx) / layoutWidth,   0, 0,
                           static_cast<float>(heightPx) / layoutHeight, 0, 0};

    // Depth test and culling are put back as they were found. Blending ends switched off, and the
    // viewport and blend function stay as set here. Culling is off because a mirrored element has
    // its corners the other way round and could vanish.
    GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPx, heightPx);
    _program.Use();
    _program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);

    std::vector<UiElement> elements = ui::LayOut(scene, layoutWidth, layoutHeight);
    for (const UiElement& e : elements)
        DrawElement(e, layoutToPixels);
    DrawGui(scene, layoutToPixels, layoutToPixels.d);
    // The last batch has to go out while this state still holds; left queued, it would be drawn in
    // the next frame.
    Flush();
    UiEvents::FadeDimmedLooks(elements, scene.time().unscaledDeltaTime());

    glDisable(GL_BLEND);
    if (depth)
        glEnable(GL_DEPTH_TEST);
    if (cull)
        glEnable(GL_CULL_FACE);
    // Comes after the last Flush, when no queued quad refers to a text texture any more.
    _text.NextFrame();
}

void UiRenderer::DrawElement(const UiElement& e, const Affine2& layoutToPixels) {
    if (e.alpha <= 0)
        return;
    // Local units go to layout pixels first and then to framebuffer pixels.
    Affine2 toPixels = layoutToPixels * e.toScreen;
    Color tint = Tint(e);
    // The image is queued before the text, so a label lies over the picture of its own object.
    if (auto* image = e.object->GetComponent<Image>(); image && image->enabled())
        DrawImage(e, toPixels, Times(image->color, tint));
    if (auto* text = e.object->GetComponent<Text>();
        text && text->enabled() && !text->text.empty()) {
        DrawText(e, toPixels, TextPixelsPerUnit(e) * layoutToPixels.d, Times(text->color, tint));
    }
}

void UiRenderer::DrawImage(const UiElement& e, const Affine2& toPixels, Color color) {
    // Dereferenced without a test: DrawElement calls this only after finding the component, and
    // the same goes for DrawText.
    const Image& image = *e.object->GetComponent<Image>();
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || color.a <= 0)
        return;
    Quad quad;
    quad.color = color;
    if (!image.picture.empty()) {
        // Pictures are square, so they take the shorter side and sit in the middle: in 100 x 40
        // the picture is 40 wide and starts 30 from the left.
        float side = std::min(e.local.width, e.local.height);
        GLuint texture = Picture(image.picture, side * PixelsPerUnit(toPixels));
        if (!texture)
            return;
        Vec2 c = e.local.center();
        quad.textureRect = {c.x - side / 2, c.y - side / 2, side, side};
        quad.geometry = quad.textureRect;
        // Only the geometry shrinks, so a partial fill uncovers the picture from its left edge.
        quad.geometry.width *= fill;
        quad.texture = texture;
    } else {
        quad.shape = e.local;
        quad.geometry = e.local;
        // The shape keeps its full size: at fill 0.25 a bar 200 wide gets a quad 50 wide, with
        // round corners on the left and a straight cut on the right.
        quad.geometry.width *= fill;
        quad.radius =
            std::clamp(image.cornerRadius, 0.0f, std::min(e.local.width, e.local.height) / 2);
    }
    DrawQuad(toPixels, quad);
}

void UiRenderer::DrawText(const UiElement& e, const Affine2& toPixels, float pixelsPerUnit,
                          Color color) {
    const Text& text = *e.object->GetComponent<Text>();
    // Glyphs are made in whole pixel sizes, so the layout runs in pixels and DrawTextBlock divides
    // by the same factor to return to local units.
    int pixelSize = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
    if (pixelSize < 1 || color.a <= 0)
        return;
    UiTextCache::Block block = _text.LayOut(text.text, pixelSize, text.bold, text.shrinkToFit,
                                            static_cast<int>(e.local.width * pixelsPerUnit),
                                            static_cast<int>(e.local.height * pixelsPerUnit));
    DrawTextBlock(block, e.local, static_cast<int>(text.alignment), text.bold, toPixels,
                  pixelsPerUnit, color);
}

void UiRenderer::DrawTextBlock(const UiTextCache::Block& block, Rect area, int alignment, bool bold,
                               const Affine2& toPixels, float pixelsPerUnit, Color color) {
    float lineHeight = _text.LineHeight(block.pixelSize, bold) / pixelsPerUnit;
    float blockHeight = lineHeight * block.lines.size();
    int column = alignment % 3, row = alignment / 3;  // left/centre/right, upper/middle/lower
    // y points up, so the block is placed by its top. With an area 100 high and a block of 40, the
    // middle row starts 30 below the area's top. A block taller than its area makes the slack
    // negative and, in the middle row, sticks out equally above and below.
    float top = area.y + area.height - (area.height - blockHeight) * (row * 0.5f);
    bool axisAligned = std::abs(toPixels.b) < 1e-4f && std::abs(toPixels.c) < 1e-4f;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const UiTextCache::Line& line = _text.Render(block.lines[i], block.pixelSize, bold);
        // A line without a texture draws nothing but still takes its height, as positions follow
        // from the index.
        if (!line.texture)
            continue;
        float w = line.width / pixelsPerUnit, h = line.height / pixelsPerUnit;
        Vec2 topLeft = {area.x + (area.width - w) * (column * 0.5f), top - lineHeight * i};
        if (axisAligned) {  // on whole pixels, so the glyphs stay sharp
            // The rounding error in pixels is divided by the scale to get back to local units:
            // 10.3 pixels at scale 2 moves the text by -0.15.
            Vec2 p = toPixels.Apply(topLeft);
            topLeft.x += (std::round(p.x) - p.x) / toPixels.a;
            topLeft.y += (std::round(p.y) - p.y) / toPixels.d;
        }
        Quad quad;
        quad.geometry = {topLeft.x, topLeft.y - h, w, h};
        quad.textureRect = quad.geometry;
        quad.texture = line.texture;
        quad.coverage = true;
        quad.color = color;
        DrawQuad(toPixels, quad);
    }
}

float UiRenderer::TextPixelsPerUnit(const UiElement& e) {
    // A text scaled up stays sharp, and a scale tween makes only a few sizes of texture, not one
    // a frame.
    float scale = std::sqrt(std::abs(e.toScreen.a * e.toScreen.d - e.toScreen.b * e.toScreen.c)) /
                  e.canvasScale;
    // The element's own scale goes up to the next power of two, at most 8: 1.5 gives 2, 3 gives 4,
    // 20 gives 8. Up to 1.01 it counts as 1, so rounding noise does not double the size, and text
    // scaled down is only drawn smaller.
    float step = scale > 1.01f ? std::min(8.0f, std::exp2(std::ceil(std::log2(scale)))) : 1.0f;
    return e.canvasScale * step;
}

int UiRenderer::GuiLabelPixelSize(float buttonHeight, float pixelRatio) {
    // The limits apply before the pixel ratio: a button 60 high gives 18, or 36 at ratio 2.
    return static_cast<int>(std::clamp(buttonHeight * 0.3f, 14.0f, 72.0f) * pixelRatio);
}

namespace {

// Pressed wins over hovered. Rim and face both build on this shade, so they darken and lighten
// together.
float GuiShade(bool pressed, bool hovered) {
    return pressed ? 0.1f : hovered ? 0.3f : 0.2f;
}

}  // namespace

Color UiRenderer::GuiRimColor(bool pressed, bool hovered) {
    float shade = GuiShade(pressed, hovered);
    return {shade, shade + 0.02f, shade + 0.06f, 0.88f};
}

Color UiRenderer::GuiFaceColor(bool pressed, bool hovered) {
    float shade = GuiShade(pressed, hovered);
    return {shade + 0.12f, shade + 0.14f, shade + 0.2f, 0.9f};
}

void UiRenderer::DrawGui(const Scene& scene, const Affine2& layoutToPixels, float pixelRatio) {
    const GuiContext& gui = scene.engine().ui().gui();
    float layoutHeight = static_cast<float>(scene.input().screenHeight());
    for (const GuiContext::Command& c : gui.commands()) {
        // Commands measure y from the top, quads from the bottom: in a layout 720 high, y 10 and
        // height 50 become 660.
        Rect r = {c.rect.x, layoutHeight - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
        Quad quad;
        quad.geometry = quad.shape = r;
        quad.radius = std::min(14.0f, std::min(r.width, r.height) / 4);
        quad.color = GuiRimColor(c.pressed, c.hovered);
        DrawQuad(layoutToPixels, quad);
        // The face covers all but a border 2 units wide, which remains visible as the rim.
        quad.shape = Inset(r, 2);
        quad.geometry = quad.shape;
        quad.color = GuiFaceColor(c.pressed, c.hovered);
        DrawQuad(layoutToPixels, quad);
        Rect area = Inset(r, 6);
        UiTextCache::Block block =
            _text.LayOut(c.label, GuiLabelPixelSize(r.height, pixelRatio), true, false,
                         static_cast<int>(area.width * pixelRatio), 0);
        DrawTextBlock(block, area, static_cast<int>(Alignment::MiddleCenter), true, layoutToPixels,
                      pixelRatio, {1, 1, 1, 1});
    }
}

void UiRenderer::DrawQuad(const Affine2& m, const Quad& q) {
    if (q.geometry.width <= 0 || q.geometry.height <= 0)
        return;
    Mat4 toClip;
    // Pixels 0 to the width map to -1 to 1: at 800 wide, pixel 200 lands on 200 * 2 / 800 - 1 =
    // -0.5. The matrix is column by column, with the translation in 12 and 13.
    float sx = 2.0f / _width, sy = 2.0f / _height;
    toClip.m[0] = m.a * sx;
    toClip.m[1] = m.b * sy;
    toClip.m[4] = m.c * sx;
    toClip.m[5] = m.d * sy;
    toClip.m[12] = m.tx * sx - 1;
    toClip.m[13] = m.ty * sy - 1;
    // Quads go out together until one needs another picture than the one the batch shows;
    // quads without a picture go with any.
    if (q.texture && _batchTexture && q.texture != _batchTexture)
        Flush();
    // 0 means that no texture is chosen yet, so a batch begun with plain shapes adopts the first
    // one that comes.
    if (q.texture)
        _batchTexture = q.texture;
    Color c = Premultiplied(q.color);
    Vec2 centre = q.shape.center();
    float fill = q.coverage ? 2.0f : q.texture ? 1.0f : 0.0f;  // as the fragment shader reads it
    // 16 floats of matrix and 19 more make one instance; a change here needs the same change in
    // Init and in the vertex shader.
    _batch.insert(_batch.end(), toClip.m, toClip.m + 16);
    _batch.insert(
        _batch.end(),
        {q.geometry.x, q.geometry.y, q.geometry.x + q.geometry.width,
         q.geometry.y + q.geometry.height, c.r, c.g, c.b, c.a, q.textureRect.x, q.textureRect.y,
         q.textureRect.x + q.textureRect.width, q.textureRect.y + q.textureRect.height, centre.x,
         centre.y, q.shape.width / 2, q.shape.height / 2, fill, q.radius, PixelsPerUnit(m)});
}

void UiRenderer::Flush() {
    if (_batch.empty())
        return;
    // Bound only now, because Picture may have bound a new texture while the batch was filling.
    glBindTexture(GL_TEXTURE_2D, _batchTexture);
    _quad.UploadInstances(_batch.data(), _batch.size());
    _quad.Draw();
    _batch.clear();
    _batchTexture = 0;
}

GLuint UiRenderer::Picture(const std::string& name, float side) {
    int size = kSmallestPicture;
    // `side` is in pixels: 20 stays at 64, 50 gives 128, and 200 stops at the limit of 256.
    while (size < 2 * side && size < kLargestPicture)
        size *= 2;
    auto key = std::make_pair(name, size);
    auto it = _pictures.find(key);
    if (it != _pictures.end())
        return it->second;
    GLuint texture = 0;
    if (auto bitmap = DrawPicture(name, size)) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap->size, bitmap->size, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, bitmap->rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Without clamping, filtering at the border would mix in the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        log::Warning("The interface has no picture named \"{0}\".", name);
    }
    // A failed name is stored as 0 too, so it is looked up and warned about once for each size,
    // not every frame.
    _pictures[key] = texture;
    return texture;
}

}  // namespace el::render
