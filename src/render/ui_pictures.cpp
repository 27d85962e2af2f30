/*
 * Builds icons from signed distance functions and turns them into antialiased bitmaps on the CPU.
 * Small functions return shapes as closures, which combine into larger ones by taking minima and
 * maxima of their distances. DrawPicture looks a name up in a table, hands a fresh Painter to the
 * function found there, and takes the finished bitmap from it. Each Fill blends over the earlier
 * ones, so the order of the calls inside a picture is its stacking order.
 */
#include "render/ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/math.h"

namespace el::render {

namespace {

// Shapes are signed distance functions over the square [-1, 1] x [-1, 1], y up: negative
// inside, positive outside, in the square's units.
using Shape = std::function<float(Vec2)>;

float Len(Vec2 v) {
    return v.Length();
}
float DotV(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Turns counter-clockwise, as y points up: (0, 0.7) by 90 degrees becomes (-0.7, 0).
Vec2 Rotate(Vec2 p, float degrees) {
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

Shape Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return Len(p - c) - r; };
}

// Folding the circle's distance with abs makes a band centred on the radius: r 0.56 and thickness
// 0.17 cover 0.475 to 0.645 from the centre.
Shape Ring(Vec2 c, float r, float thickness) {
    return [=](Vec2 p) { return std::abs(Len(p - c) - r) - thickness / 2; };
}

// `half` already includes the rounding, so a radius up to the shorter half side does not grow the
// box; a radius equal to it gives a capsule.
Shape Box(Vec2 c, Vec2 half, float radius = 0, float degrees = 0) {
    return [=](Vec2 p) {
        // The point is turned back by the box's angle, so that the rest can treat the box as
        // upright.
        Vec2 q = Rotate(p - c, -degrees);
        Vec2 d = {std::abs(q.x) - half.x + radius, std::abs(q.y) - half.y + radius};
        Vec2 outside = {std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        // The first term is the distance outside, round the corners too; the second is the
        // negative depth inside. One of them is zero at any point.
        return Len(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
    };
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    // Clamping to the ends is what makes the caps round. The two ends must differ, or this divides
    // by zero.
    float h = std::clamp(DotV(pa, ba) / DotV(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h);
}

// A stroke of round-capped segments through `points`.
Shape Stroke(std::initializer_list<Vec2> points, float width) {
    // The closure outlives the call, while the list's storage does not, so the points are copied
    // and captured by value.
    std::vector<Vec2> pts(points);
    return [=](Vec2 p) {
        float d = 1e9f;
        for (size_t i = 1; i < pts.size(); ++i)
            d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        return d - width / 2;
    };
}

// A polygon, optionally rounded by `radius` (which also grows it by that much).
Shape Polygon(std::initializer_list<Vec2> points, float radius = 0) {
    std::vector<Vec2> v(points);
    return [=](Vec2 p) {
        // Squared distances are compared in the loop, which leaves a single square root for the
        // end.
        float d = DotV(p - v[0], p - v[0]);
        float s = 1;
        // j trails i by one and starts at the last corner, so the closing edge is covered as well.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * std::clamp(DotV(w, e) / DotV(e, e), 0.0f, 1.0f);
            d = std::min(d, DotV(b, b));
            // Each edge that the point's horizontal ray crosses flips the sign, so an odd number
            // of crossings means inside, whichever way round the corners are listed. Pairing >=
            // with < counts a corner shared by two edges once.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                s = -s;
        }
        return s * std::sqrt(d) - radius;
    };
}

// The nearest shape wins. An empty list stays at 1e9, far outside everywhere, and paints nothing.
Shape Union(std::initializer_list<Shape> shapes) {
    std::vector<Shape> all(shapes);
    return [=](Vec2 p) {
        float d = 1e9f;
        for (const Shape& s : all)
            d = std::min(d, s(p));
        return d;
    };
}

// Negating b swaps its inside and outside. A maximum of distances may fall short of the true
// distance but still changes no faster than the point moves, which is what Fill relies on to skip
// blocks.
Shape Minus(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

// Moving the shape by an offset is the same as sampling it at the point moved back.
Shape Offset(Shape a, Vec2 by) {
    return [=](Vec2 p) { return a(p - by); };
}

// Colours here are straight, not premultiplied; Blend multiplies the alpha in.
struct Rgba {
    float r, g, b, a = 1;
};

constexpr Rgba kWhite{1, 1, 1};

Rgba Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Paints shapes over one another into a premultiplied bitmap.
class Painter {
public:
    explicit Painter(int size) : _size(size), _pixels(static_cast<size_t>(size) * size * 4, 0) {}

    /// Paints `shape` in `color` with edges smoothed over a pixel. The square is visited in
    /// blocks: a shape's distance changes no faster than the distance moved, so a block whose
    /// centre lies farther from the edge than the block's reach (and a pixel's) is wholly outside
    /// or wholly inside, and only the blocks along the edge are painted pixel by pixel.
    void Fill(const Shape& shape, Rgba color) {
        float unit = 2.0f / _size;  // one pixel in the square's units
        for (int top = 0; top < _size; top += kBlock) {
            for (int left = 0; left < _size; left += kBlock) {
                int bottom = std::min(top + kBlock, _size), right = std::min(left + kBlock, _size);
                // Rows count down from the top while y points up, hence the flip. At size 64 a
                // pixel is 0.03125 units, so the first block is centred on (-0.875, 0.875) and its
                // reach is about 0.177 + 0.031 = 0.208.
                Vec2 centre = {-1 + (left + right) * 0.5f * unit, 1 - (top + bottom) * 0.5f * unit};
                float reach =
                    Len({(right - left) * 0.5f * unit, (bottom - top) * 0.5f * unit}) + unit;
                float d = shape(centre);
                if (d > reach)
                    continue;
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x)
                        Blend(x, y, color, d < -reach ? 1.0f : Coverage(shape, x, y, unit));
            }
        }
    }

    // Rounds to the nearest step, so 0.5 becomes 128. The channels stay premultiplied, as the
    // texture upload and the blending in UiRenderer expect.
    PictureBitmap Take() const {
        PictureBitmap bitmap{_size, std::vector<std::uint8_t>(_pixels.size())};
        for (size_t i = 0; i < _pixels.size(); ++i)
            bitmap.rgba[i] =
                static_cast<std::uint8_t>(std::lround(std::clamp(_pixels[i], 0.0f, 1.0f) * 255));
        return bitmap;
    }

private:
    /// The side of the blocks Fill visits, in pixels.
    static constexpr int kBlock = 8;

    // Samples at the pixel's centre and ramps over one pixel: an edge through the centre gives
    // 0.5, and half a pixel inside gives 1.
    float Coverage(const Shape& shape, int x, int y, float unit) const {
        Vec2 p = {-1 + (x + 0.5f) * unit, 1 - (y + 0.5f) * unit};
        return std::clamp(0.5f - shape(p) / unit, 0.0f, 1.0f);
    }

    void Blend(int x, int y, Rgba color, float coverage) {
        if (coverage <= 0)
            return;
        // Premultiplied "over": white at alpha 0.5 on an empty pixel leaves 0.5 in every channel,
        // and the same again leaves 0.75.
        float a = color.a * coverage;
        float* px = &_pixels[(static_cast<size_t>(y) * _size + x) * 4];
        px[0] = color.r * a + px[0] * (1 - a);
        px[1] = color.g * a + px[1] * (1 - a);
        px[2] = color.b * a + px[2] * (1 - a);
        px[3] = a + px[3] * (1 - a);
    }

    int _size;
    std::vector<float> _pixels;
};

// Eight teeth stand 45 degrees apart, each turned by its own angle to point outwards. They span
// 0.53 to 0.87 from the centre and so overlap the disc of 0.56 without a seam.
void Gear(Painter& p) {
    std::vector<Shape> parts{Circle({0, 0}, 0.56f)};
    for (int i = 0; i < 8; ++i)
        parts.push_back(Box(Rotate({0, 0.7f}, i * 45.0f), {0.15f, 0.17f}, 0.05f, i * 45.0f));
    // The teeth come from a loop, and Union takes only a braced list, so the minimum is spelled
    // out here.
    Shape body = [parts](Vec2 q) {
        float d = 1e9f;
        for (const Shape& s : parts)
            d = std::min(d, s(q));
        return d;
    };
    p.Fill(Minus(body, Circle({0, 0}, 0.24f)), kWhite);
}

// The outer sides of the stems, at x -0.285 and 0.705, line up with the ends of the slanted beam,
// and their tops end within it.
void Music(Painter& p) {
    p.Fill(Union({Box({-0.42f, -0.5f}, {0.24f, 0.17f}, 0.17f, 20),
                  Box({0.46f, -0.36f}, {0.24f, 0.17f}, 0.17f, 20),
                  Box({-0.23f, 0.1f}, {0.055f, 0.6f}), Box({0.65f, 0.24f}, {0.055f, 0.6f}),
                  Polygon({{-0.285f, 0.56f}, {0.705f, 0.72f}, {0.705f, 0.9f}, {-0.285f, 0.74f}})}),
           kWhite);
}

void Speaker(Painter& p) {
    p.Fill(
        Union({Box({-0.52f, 0}, {0.2f, 0.24f}, 0.05f),
               Polygon({{-0.4f, -0.24f}, {0.05f, -0.62f}, {0.05f, 0.62f}, {-0.4f, 0.24f}}, 0.04f)}),
        kWhite);
    // The wedge starts at the rings' common centre and runs past the square, so its two slanted
    // sides alone cut the rings into arcs.
    Shape wedge = Polygon({{0.05f, 0}, {1.3f, -1.1f}, {1.3f, 1.1f}});
    p.Fill(Intersect(Ring({0.05f, 0}, 0.36f, 0.11f), wedge), kWhite);
    p.Fill(Intersect(Ring({0.05f, 0}, 0.64f, 0.11f), wedge), kWhite);
}

void Vibration(Painter& p) {
    p.Fill(Minus(Box({0, 0}, {0.3f, 0.56f}, 0.1f), Box({0, 0.02f}, {0.2f, 0.42f}, 0.03f)), kWhite);
    p.Fill(Box({0, -0.48f}, {0.06f, 0.025f}, 0.02f), kWhite);
    // Multiplying x by the side mirrors the zigzag, so one list of points serves both.
    for (float side : {-1.0f, 1.0f})
        p.Fill(Stroke({{0.5f * side, 0.42f},
                       {0.68f * side, 0.21f},
                       {0.5f * side, 0},
                       {0.68f * side, -0.21f},
                       {0.5f * side, -0.42f}},
                      0.09f),
               kWhite);
}

void Coin(Painter& p) {
    // The darkest disc lies 0.06 lower than the next one, which leaves a crescent of it showing as
    // the coin's thickness.
    p.Fill(Circle({0, -0.04f}, 0.86f), Hex(0xc77d00));
    p.Fill(Circle({0, 0.02f}, 0.86f), Hex(0xf5b301));
    p.Fill(Circle({0, 0.02f}, 0.66f), Hex(0xffd23f));
    p.Fill(Box({0, 0.02f}, {0.13f, 0.4f}, 0.12f), Hex(0xe69b00));
    p.Fill(
        Intersect(Ring({0, 0.02f}, 0.55f, 0.07f), Polygon({{0, 0}, {-1.2f, 0.2f}, {-0.2f, 1.2f}})),
        Hex(0xffffff, 0.7f));
}

void Heart(Painter& p) {
    // A square standing on its corner, with a circle on the middle of each upper side: 0.45 * cos
    // 45 = 0.318 sideways, and -0.15 + 0.318 = 0.168 up. The circles' radius is half the side, so
    // they meet its corners.
    Shape heart = Offset(Union({Box({0, -0.15f}, {0.45f, 0.45f}, 0.06f, 45),
                                Circle({-0.318f, 0.168f}, 0.45f), Circle({0.318f, 0.168f}, 0.45f)}),
                         {0, 0.08f});
    p.Fill(heart, Hex(0xff4d6d));
    p.Fill(Box({-0.38f, 0.38f}, {0.13f, 0.08f}, 0.08f, 35), Hex(0xffffff, 0.55f));
}

void Lock(Painter& p) {
    // The lambda is a half plane, negative above y = 0.2, which keeps the ring's upper half. The
    // legs are as wide as the ring is thick and reach down into the body.
    Shape shackle =
        Union({Intersect(Ring({0, 0.2f}, 0.32f, 0.14f), [](Vec2 q) { return 0.2f - q.y; }),
               Box({-0.32f, 0.08f}, {0.07f, 0.14f}), Box({0.32f, 0.08f}, {0.07f, 0.14f})});
    p.Fill(shackle, kWhite);
    Shape hole = Union({Circle({0, -0.28f}, 0.11f), Box({0, -0.44f}, {0.05f, 0.14f}, 0.04f)});
    p.Fill(Minus(Box({0, -0.36f}, {0.56f, 0.44f}, 0.13f), hole), kWhite);
}

void Play(Painter& p) {
    p.Fill(Polygon({{-0.3f, -0.52f}, {0.58f, 0}, {-0.3f, 0.52f}}, 0.1f), kWhite);
}

void Video(Painter& p) {
    p.Fill(Box({-0.2f, 0}, {0.5f, 0.4f}, 0.13f), kWhite);
    p.Fill(Polygon({{0.28f, 0}, {0.82f, 0.34f}, {0.82f, -0.34f}}, 0.06f), kWhite);
}

void Restart(Painter& p) {
    // The wedge takes out the upper right of the ring, from about 12 to 78 degrees.
    Shape gap = Polygon({{0, 0}, {0.3f, 1.4f}, {1.4f, 1.4f}, {1.4f, 0.3f}});
    p.Fill(Minus(Ring({0, 0}, 0.56f, 0.17f), gap), kWhite);
    // The arrow head at the right end of the arc, pointing on round the circle.
    p.Fill(Polygon({{0.3f, 0.1f}, {0.84f, 0.1f}, {0.57f, 0.48f}}, 0.04f), kWhite);
}

void Bulb(Painter& p) {
    // A round glass over a narrow neck, the screw base in two bands below.
    p.Fill(Union({Circle({0, 0.2f}, 0.46f),
                  Polygon({{-0.26f, -0.1f}, {0.26f, -0.1f}, {0.17f, -0.36f}, {-0.17f, -0.36f}},
                          0.04f)}),
           Hex(0xffd84a));
    p.Fill(Box({0, -0.45f}, {0.2f, 0.05f}, 0.04f), kWhite);
    p.Fill(Box({0, -0.6f}, {0.16f, 0.05f}, 0.04f), kWhite);
    // A glint on the glass.
    p.Fill(Stroke({{-0.26f, 0.3f}, {-0.14f, 0.5f}}, 0.08f), kWhite);
}

void Back(Painter& p) {
    p.Fill(Stroke({{0.62f, 0}, {-0.56f, 0}}, 0.18f), kWhite);
    p.Fill(Stroke({{-0.14f, 0.44f}, {-0.6f, 0}, {-0.14f, -0.44f}}, 0.18f), kWhite);
}

void Close(Painter& p) {
    p.Fill(Union({Stroke({{-0.5f, -0.5f}, {0.5f, 0.5f}}, 0.22f),
                  Stroke({{-0.5f, 0.5f}, {0.5f, -0.5f}}, 0.22f)}),
           kWhite);
}

void Check(Painter& p) {
    p.Fill(Stroke({{-0.58f, 0.02f}, {-0.16f, -0.4f}, {0.62f, 0.46f}}, 0.22f), kWhite);
}

void Star(Painter& p) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Points alternate between tip and notch, clockwise from the top in steps of 36 degrees.
        float r = i % 2 == 0 ? 0.82f : 0.36f;
        pts.push_back(Rotate({0, r}, -36.0f * i));
    }
    // Polygon takes a braced list, not a vector, so the points are written out; their number must
    // match the loop.
    auto star = Polygon(
        {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]}, 0.06f);
    p.Fill(Offset(star, {0, -0.06f}), Hex(0xe69b00));
    p.Fill(star, Hex(0xffc83d));
}

void Home(Painter& p) {
    Shape house = Union({Polygon({{-0.74f, 0.02f}, {0, 0.7f}, {0.74f, 0.02f}}, 0.05f),
                         Box({0, -0.34f}, {0.5f, 0.42f}, 0.06f)});
    // The door reaches down to -0.77, just past the wall's foot at -0.76, so it is open at the
    // bottom.
    p.Fill(Minus(house, Box({0, -0.5f}, {0.14f, 0.27f}, 0.05f)), kWhite);
}

void Toggle(Painter& p, bool on) {
    p.Fill(Box({0, 0}, {0.9f, 0.48f}, 0.48f), on ? Hex(0x4cd964) : Hex(0xb0b5bd));
    // The knob's edge comes to 0.42 + 0.38 = 0.8, which leaves the same gap of 0.1 to the track's
    // end as above and below.
    float x = on ? 0.42f : -0.42f;
    p.Fill(Circle({x, -0.03f}, 0.38f), Hex(0x000000, 0.18f));
    p.Fill(Circle({x, 0}, 0.38f), kWhite);
}

}  // namespace

std::optional<PictureBitmap> DrawPicture(std::string_view name, int size) {
    using Draw = void (*)(Painter&);
    // Names match exactly. The toggles' lambdas capture nothing, so they convert to the plain
    // function pointer.
    static const struct {
        std::string_view name;
        Draw draw;
    } pictures[] = {
        {"gear", Gear},
        {"music", Music},
        {"speaker", Speaker},
        {"vibration", Vibration},
        {"coin", Coin},
        {"heart", Heart},
        {"lock", Lock},
        {"play", Play},
        {"video", Video},
        {"restart", Restart},
        {"bulb", Bulb},
        {"back", Back},
        {"close", Close},
        {"check", Check},
        {"star", Star},
        {"home", Home},
        {"toggle_on", [](Painter& p) { Toggle(p, true); }},
        {"toggle_off", [](Painter& p) { Toggle(p, false); }},
    };
    for (const auto& picture : pictures) {
        if (picture.name != name)
            continue;
        // Nothing is kept between calls: the picture is painted anew each time, and
        // UiRenderer::Picture does the caching.
        Painter painter(size);
        picture.draw(painter);
        return painter.Take();
    }
    return std::nullopt;
}

}  // namespace el::render
