#include "render/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace el::render {
namespace {

constexpr Vec3 Rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f};
}

// The palette. Painted parts take the object's colour; these are the fixed ones.
constexpr Vec3 kWhite = Rgb(0xffffff);
constexpr Vec3 kGlass = Rgb(0x2f3e5c);
constexpr Vec3 kTyre = Rgb(0x26272b);
constexpr Vec3 kHub = Rgb(0xc9ccd3);
constexpr Vec3 kTrim = Rgb(0x3a3d45);
constexpr Vec3 kHeadlight = Rgb(0xfff4c2);
constexpr Vec3 kTaillight = Rgb(0xe0303f);
constexpr Vec3 kPaintLine = Rgb(0xf7f5ee);
constexpr Vec3 kLaneYellow = Rgb(0xffd35c);
constexpr Vec3 kWallCap = Rgb(0xff9f4a);
constexpr Vec3 kArmRed = Rgb(0xe63946);
constexpr Vec3 kChequerDark = Rgb(0x2b2d33);
constexpr Vec3 kBanner = Rgb(0xffffff);
constexpr Vec3 kTrunk = Rgb(0x8a5a3b);
// Shades of a painted part: lower sides a little darker, the roof a little lighter.
constexpr Vec3 kLowerShade{0.9f, 0.9f, 0.9f};
constexpr Vec3 kRoofShade{1.16f, 1.16f, 1.16f};

/// Collects flat-shaded triangles.
class Builder {
public:
    explicit Builder(MeshData& out) : _out(out) {}

    /// A triangle whose normal points away from `inside`, its corners ordered so that the normal
    /// is (b - a) x (c - a): the renderer tells its front from its back by that order.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 color, float paint, Vec3 inside) {
        Vec3 n = Cross(b - a, c - a).Normalized();
        if (Dot(n, (a + b + c) / 3 - inside) < 0) {
            n = -n;
            std::swap(b, c);
        }
        for (Vec3 p : {a, b, c})
            Push(p, n, color, paint);
    }

    /// A flat quad (corners in order round its edge).
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 color, float paint, Vec3 inside) {
        Triangle(a, b, c, color, paint, inside);
        Triangle(a, c, d, color, paint, inside);
    }

    /// A quad lying on the plane y = `y`, facing up, from (x0, z0) to (x1, z1).
    void Flat(float x0, float z0, float x1, float z1, float y, Vec3 color, float paint) {
        Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, color, paint, {0, y - 1, 0});
    }

    /// A solid between a bottom rectangle at y0 and a top one at y1 (each as x0, z0, x1, z1): a
    /// box when both are equal, a tapered cabin otherwise. Closed below too, since a barrier's
    /// arm lifts its underside into view.
    void Frustum(std::array<float, 4> bottom, float y0, std::array<float, 4> top, float y1,
                 Vec3 color, float paint) {
        auto corners = [](std::array<float, 4> r, float y) {
            return std::array<Vec3, 4>{Vec3{r[0], y, r[1]}, Vec3{r[2], y, r[1]},
                                       Vec3{r[2], y, r[3]}, Vec3{r[0], y, r[3]}};
        };
        auto b = corners(bottom, y0);
        auto t = corners(top, y1);
        Vec3 inside = (b[0] + b[2] + t[0] + t[2]) / 4;
        Quad(t[0], t[1], t[2], t[3], color, paint, inside);
        Quad(b[0], b[1], b[2], b[3], color, paint, inside);
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) % 4;
            Quad(b[i], b[j], t[j], t[i], color, paint, inside);
        }
    }

    /// A tapering round solid (an n-sided frustum) about the vertical axis through (x, z), open
    /// below.
    void Round(float x, float z, float r0, float y0, float r1, float y1, int sides, Vec3 color) {
        Vec3 inside{x, (y0 + y1) / 2, z};
        Vec3 apex{x, y1, z};
        for (int i = 0; i < sides; ++i) {
            float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
            float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
            Vec3 b0{x + r0 * std::cos(a0), y0, z + r0 * std::sin(a0)};
            Vec3 b1{x + r0 * std::cos(a1), y0, z + r0 * std::sin(a1)};
            Vec3 t0{x + r1 * std::cos(a0), y1, z + r1 * std::sin(a0)};
            Vec3 t1{x + r1 * std::cos(a1), y1, z + r1 * std::sin(a1)};
            Quad(b0, b1, t1, t0, color, 0, inside);
            if (r1 > 0)
                Triangle(apex, t0, t1, color, 0, inside);
        }
    }

    void Box(Vec3 lo, Vec3 hi, Vec3 color, float paint) {
        Frustum({lo.x, lo.z, hi.x, hi.z}, lo.y, {lo.x, lo.z, hi.x, hi.z}, hi.y, color, paint);
    }

    /// A wheel: a cylinder along x from x0 to x1 around (y, z), with a hub on the outer face (the
    /// inner face is never seen).
    void Wheel(float x0, float x1, float y, float z, float radius) {
        constexpr int kSegments = 9;
        Vec3 centre{(x0 + x1) / 2, y, z};
        float outer = std::abs(x1) > std::abs(x0) ? x1 : x0;
        for (int i = 0; i < kSegments; ++i) {
            float a0 = 2 * kPi * static_cast<float>(i) / kSegments;
            float a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
            Vec3 p0{0, y + radius * std::sin(a0), z + radius * std::cos(a0)};
            Vec3 p1{0, y + radius * std::sin(a1), z + radius * std::cos(a1)};
            Quad({x0, p0.y, p0.z}, {x1, p0.y, p0.z}, {x1, p1.y, p1.z}, {x0, p1.y, p1.z}, kTyre, 0,
                 centre);
            Triangle({outer, y, z}, {outer, p0.y, p0.z}, {outer, p1.y, p1.z}, kTyre, 0, centre);
            // The hub: a smaller disc just outside the tyre's face.
            float hubX = outer + (outer > 0 ? 0.005f : -0.005f);
            float h = 0.55f * radius;
            Triangle({hubX, y, z}, {hubX, y + h * std::sin(a0), z + h * std::cos(a0)},
                     {hubX, y + h * std::sin(a1), z + h * std::cos(a1)}, kHub, 0, centre);
        }
    }

    /// Scales what was built from a vehicle's reference size down to the unit box.
    void Normalise(Vec3 reference) {
        auto& v = _out.vertices;
        for (size_t i = 0; i < v.size(); i += MeshData::kFloatsPerVertex) {
            v[i] /= reference.x, v[i + 1] /= reference.y, v[i + 2] /= reference.z;
            Vec3 n = Vec3{v[i + 3] * reference.x, v[i + 4] * reference.y, v[i + 5] * reference.z}
                         .Normalized();
            v[i + 3] = n.x, v[i + 4] = n.y, v[i + 5] = n.z;
        }
    }

private:
    void Push(Vec3 p, Vec3 n, Vec3 c, float paint) {
        _out.vertices.insert(_out.vertices.end(),
                             {p.x, p.y, p.z, n.x, n.y, n.z, c.x, c.y, c.z, paint});
    }

    MeshData& _out;
};

/// Lights front and back, bumpers: shared by the cars.
void CarTrim(Builder& b, float halfWidth, float lowY, float length) {
    float front = length / 2, back = -length / 2;
    b.Box({-halfWidth + 0.04f, lowY, front - 0.02f},
          {halfWidth - 0.04f, lowY + 0.14f, front + 0.05f}, kTrim, 0);
    b.Box({-halfWidth + 0.04f, lowY, back - 0.05f}, {halfWidth - 0.04f, lowY + 0.14f, back + 0.02f},
          kTrim, 0);
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (halfWidth - 0.3f);
        b.Box({x - 0.16f, lowY + 0.2f, front - 0.02f}, {x + 0.16f, lowY + 0.3f, front + 0.03f},
              kHeadlight, 0);
        b.Box({x - 0.16f, lowY + 0.2f, back - 0.03f}, {x + 0.16f, lowY + 0.3f, back + 0.02f},
              kTaillight, 0);
    }
}

/// A car: wheels, a painted body with a bevelled top, a glass cabin and a painted roof. Units are
/// metres at the reference size, y from -height/2.
struct CarShape {
    Vec3 reference;
    float wheelRadius;
    std::array<float, 2> axles;      // z of the front and rear wheels
    float bodyTop;                   // y where the bevel starts
    std::array<float, 2> cabinBase;  // z range of the cabin's foot
    std::array<float, 2> cabinTop;   // z range of the roof
};

MeshData BuildCar(const CarShape& s) {
    MeshData mesh;
    Builder b(mesh);
    float hw = s.reference.x / 2, half = s.reference.z / 2, bottom = -s.reference.y / 2;
    float wheelY = bottom + s.wheelRadius;
    for (float z : s.axles)
        for (float side : {-1.0f, 1.0f})
            b.Wheel(side * (hw - 0.24f), side * (hw + 0.03f), wheelY, z, s.wheelRadius);
    float bodyBottom = bottom + 0.18f;
    b.Box({-hw, bodyBottom, -half}, {hw, s.bodyTop, half}, kLowerShade, 1);
    float bevelTop = s.bodyTop + 0.08f;
    b.Frustum({-hw, -half, hw, half}, s.bodyTop,
              {-hw + 0.07f, -half + 0.07f, hw - 0.07f, half - 0.1f}, bevelTop, kWhite, 1);
    float roofY = s.reference.y / 2 - 0.05f;
    b.Frustum({-hw + 0.1f, s.cabinBase[0], hw - 0.1f, s.cabinBase[1]}, bevelTop,
              {-hw + 0.22f, s.cabinTop[0], hw - 0.22f, s.cabinTop[1]}, roofY, kGlass, 0);
    b.Frustum({-hw + 0.22f, s.cabinTop[0], hw - 0.22f, s.cabinTop[1]}, roofY,
              {-hw + 0.26f, s.cabinTop[0] + 0.04f, hw - 0.26f, s.cabinTop[1] - 0.04f},
              s.reference.y / 2, kRoofShade, 1);
    CarTrim(b, hw, bodyBottom, s.reference.z);
    b.Normalise(s.reference);
    return mesh;
}

MeshData BuildSedan() {
    return BuildCar({.reference = {1.8f, 1.2f, 3.6f},
                     .wheelRadius = 0.32f,
                     .axles = {1.12f, -1.12f},
                     .bodyTop = -0.06f,
                     .cabinBase = {-1.05f, 0.62f},
                     .cabinTop = {-0.78f, 0.18f}});
}

MeshData BuildHatchback() {
    return BuildCar({.reference = {1.8f, 1.3f, 3.2f},
                     .wheelRadius = 0.32f,
                     .axles = {0.98f, -0.98f},
                     .bodyTop = -0.08f,
                     .cabinBase = {-1.5f, 0.55f},
                     .cabinTop = {-1.38f, 0.02f}});
}

MeshData BuildTruck() {
    MeshData mesh;
    Builder b(mesh);
    constexpr Vec3 ref{2.0f, 1.6f, 5.0f};
    float hw = ref.x / 2, half = ref.z / 2, bottom = -ref.y / 2;
    float r = 0.4f;
    for (float z : {1.65f, -1.05f, -1.9f})
        for (float side : {-1.0f, 1.0f})
            b.Wheel(side * (hw - 0.26f), side * (hw + 0.02f), bottom + r, z, r);
    float chassisTop = bottom + 0.42f;
    b.Box({-hw + 0.1f, bottom + 0.22f, -half + 0.05f}, {hw - 0.1f, chassisTop, half - 0.05f}, kTrim,
          0);
    // The cab: painted lower half, a glass band, a painted roof.
    float cabBack = 1.05f;
    b.Box({-hw, chassisTop, cabBack}, {hw, 0.1f, half}, kLowerShade, 1);
    b.Frustum({-hw, cabBack, hw, half}, 0.1f, {-hw + 0.08f, cabBack, hw - 0.08f, half - 0.3f},
              0.55f, kGlass, 0);
    b.Frustum({-hw + 0.08f, cabBack, hw - 0.08f, half - 0.3f}, 0.55f,
              {-hw + 0.14f, cabBack + 0.04f, hw - 0.14f, half - 0.36f}, 0.64f, kRoofShade, 1);
    // The cargo box, painted, with a lighter lid.
    b.Box({-hw, chassisTop, -half}, {hw, ref.y / 2 - 0.06f, cabBack - 0.1f}, kWhite, 1);
    b.Box({-hw + 0.08f, ref.y / 2 - 0.06f, -half + 0.08f}, {hw - 0.08f, ref.y / 2, cabBack - 0.18f},
          Rgb(0xf2f0ea), 0);
    CarTrim(b, hw, chassisTop - 0.2f, ref.z);
    b.Normalise(ref);
    return mesh;
}

/// A painted slab the size of the object, its top face at y = size.y / 2.
/// Most dashes, stripes or squares one row of a painted pattern holds; past it they grow, so that
/// a mesh's cost stays the same however large its piece.
constexpr int kMaxRepeats = 64;

void Slab(Builder& b, Vec3 size, Vec3 color, float paint) {
    b.Box({-size.x / 2, -size.y / 2, -size.z / 2}, {size.x / 2, size.y / 2, size.z / 2}, color,
          paint);
}

/// A number in [0, 1) fixed by two whole numbers: where the trees stand.
float Scatter(int a, int b, int salt) {
    unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u ^
                 static_cast<unsigned>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

/// A low-poly tree: a trunk and two rounded, tapering tiers, standing on y = `ground`.
void Tree(Builder& b, float x, float z, float ground, float scale, Vec3 leaves) {
    float t = 0.14f * scale;
    b.Box({x - t, ground, z - t}, {x + t, ground + 0.7f * scale, z + t}, kTrunk, 0);
    b.Round(x, z, 0.95f * scale, ground + 0.5f * scale, 0.5f * scale, ground + 1.5f * scale, 7,
            leaves);
    b.Round(x, z, 0.7f * scale, ground + 1.4f * scale, 0.0f, ground + 2.6f * scale, 7,
            leaves * 1.1f);
}

MeshData BuildGround(Vec3 size) {
    MeshData mesh;
    Builder b(mesh);
    Slab(b, size, kWhite, 1);
    // Woods beyond the level's ground, on a grid with a scatter, so the view past its edges is
    // countryside rather than empty: deep bands before and behind it, where a tall window shows
    // most, and a narrow one at its sides.
    // A larger ground spreads the trees out, so that their count stays within bounds.
    constexpr float kDeep = 14.0f, kSide = 4.0f;
    constexpr int kMaxCells = 60;  // along each half of each side
    float hx = size.x / 2, hz = size.z / 2, top = size.y / 2;
    float cell = std::max({2.8f, (hx + kSide) / kMaxCells, (hz + kDeep) / kMaxCells});
    static constexpr Vec3 kLeaves[] = {Rgb(0x3f9b4a), Rgb(0x4cae52), Rgb(0x5cbf5e), Rgb(0x358a45)};
    int nx = static_cast<int>((hx + kSide) / cell), nz = static_cast<int>((hz + kDeep) / cell);
    for (int i = -nx; i <= nx; ++i)
        for (int j = -nz; j <= nz; ++j) {
            float x = (static_cast<float>(i) + Scatter(i, j, 1) - 0.5f) * cell;
            float z = (static_cast<float>(j) + Scatter(i, j, 2) - 0.5f) * cell;
            if (std::abs(x) < hx + 1.2f && std::abs(z) < hz + 1.2f)
                continue;
            if (Scatter(i, j, 3) < 0.25f)
                continue;  // clearings
            float scale = 0.8f + 0.6f * Scatter(i, j, 4);
            Tree(b, x, z, top, scale, kLeaves[static_cast<int>(Scatter(i, j, 5) * 4) % 4]);
        }
    return mesh;
}

MeshData BuildLot(Vec3 size) {
    MeshData mesh;
    Builder b(mesh);
    Slab(b, size, kWhite, 1);
    // A painted border just inside the edge.
    float y = size.y / 2 + 0.004f, w = 0.14f, in = 0.3f;
    float x0 = -size.x / 2 + in, x1 = size.x / 2 - in, z0 = -size.z / 2 + in, z1 = size.z / 2 - in;
    if (x1 - x0 > 2 * w && z1 - z0 > 2 * w) {
        b.Flat(x0, z0, x1, z0 + w, y, kPaintLine, 0);
        b.Flat(x0, z1 - w, x1, z1, y, kPaintLine, 0);
        b.Flat(x0, z0 + w, x0 + w, z1 - w, y, kPaintLine, 0);
        b.Flat(x1 - w, z0 + w, x1, z1 - w, y, kPaintLine, 0);
    }
    return mesh;
}

MeshData BuildRoad(Vec3 size) {
    MeshData mesh;
    Builder b(mesh);
    Slab(b, size, kWhite, 1);
    // A dashed centre line along the longer side, between the centres of the road's two end
    // squares, so that pieces laid end to end (and round corners) join up; a square piece has
    // none. Each piece spaces its dashes evenly, centred, so the rhythm carries across joins.
    bool alongZ = size.z >= size.x;
    float length = alongZ ? size.z : size.x, width = alongZ ? size.x : size.z;
    float span = length - width;
    if (span < 0.5f)
        return mesh;
    float y = size.y / 2 + 0.004f;
    int dashes = std::clamp(static_cast<int>(std::round(span / 2.0f)), 1, kMaxRepeats);
    float period = span / static_cast<float>(dashes), dash = 0.55f * period;
    for (int i = 0; i < dashes; ++i) {
        float a = -span / 2 + (static_cast<float>(i) + 0.5f) * period - dash / 2;
        if (alongZ)
            b.Flat(-0.09f, a, 0.09f, a + dash, y, kLaneYellow, 0);
        else
            b.Flat(a, -0.09f, a + dash, 0.09f, y, kLaneYellow, 0);
    }
    return mesh;
}

MeshData BuildWall(Vec3 size) {
    MeshData mesh;
    Builder b(mesh);
    float capH = std::min(0.12f, size.y * 0.3f);
    b.Box({-size.x / 2, -size.y / 2, -size.z / 2}, {size.x / 2, size.y / 2 - capH, size.z / 2},
          kWhite, 1);
    b.Box({-size.x / 2 - 0.04f, size.y / 2 - capH, -size.z / 2 - 0.04f},
          {size.x / 2 + 0.04f, size.y / 2, size.z / 2 + 0.04f}, kWallCap, 0);
    return mesh;
}

MeshData BuildBarrier(Vec3 size) {
    MeshData mesh;
    Builder b(mesh);
    float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
    constexpr float kStripe = 0.5f;
    int stripes = std::clamp(static_cast<int>(std::round(size.z / kStripe)), 1, kMaxRepeats);
    float step = size.z / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        float z0 = -hz + static_cast<float>(i) * step;
        b.Box({-hx, -hy, z0}, {hx, hy, z0 + step}, i % 2 ? kWhite : kArmRed, i % 2 ? 0.0f : 1.0f);
    }
    // The hinge block at the pivot end.
    b.Box({-hx - 0.12f, -hy - 0.15f, -hz - 0.2f}, {hx + 0.12f, hy + 0.15f, -hz + 0.2f}, kTrim, 0);
    return mesh;
}

MeshData BuildExit(Vec3 size) {
    MeshData mesh;
    Builder b(mesh);
    float hx = size.x / 2, hz = size.z / 2, floor = -size.y / 2 + 0.04f;
    // A chequered finish line across the road...
    constexpr float kSquare = 0.5f;
    int nx = std::clamp(static_cast<int>(std::round(size.x / kSquare)), 1, kMaxRepeats);
    int nz = std::clamp(static_cast<int>(std::round(size.z / kSquare)), 1, kMaxRepeats);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            float x0 = -hx + size.x * static_cast<float>(i) / nx;
            float z0 = -hz + size.z * static_cast<float>(j) / nz;
            b.Flat(x0, z0, x0 + size.x / nx, z0 + size.z / nz, floor,
                   (i + j) % 2 ? kChequerDark : kPaintLine, 0);
        }
    // ...under a painted arch.
    float postTop = -size.y / 2 + 2.6f;
    for (float side : {-1.0f, 1.0f}) {
        float z = side * (hz + 0.2f);
        b.Box({-0.14f, -size.y / 2, z - 0.14f}, {0.14f, postTop, z + 0.14f}, kWhite, 1);
    }
    b.Box({-0.2f, postTop - 0.5f, -hz - 0.34f}, {0.2f, postTop, hz + 0.34f}, kWhite, 1);
    b.Box({-0.21f, postTop - 0.34f, -hz + 0.1f}, {0.21f, postTop - 0.16f, hz - 0.1f}, kBanner, 0);
    return mesh;
}

/// A flat arrow pointing along +z in the unit box: a shaft and a head, raised to the box's height.
MeshData BuildArrow() {
    MeshData mesh;
    Builder b(mesh);
    constexpr float kHeadStart = 0.05f;  // the shaft runs from the back up to here
    b.Box({-0.17f, -0.5f, -0.5f}, {0.17f, 0.5f, kHeadStart}, kWhite, 1);
    Vec3 left{-0.5f, 0.5f, kHeadStart}, right{0.5f, 0.5f, kHeadStart}, tip{0, 0.5f, 0.5f};
    Vec3 drop{0, -1, 0};
    b.Triangle(left, right, tip, kWhite, 1, drop);
    b.Quad(left, right, right + drop, left + drop, kWhite, 1, {0, 0, 1});
    b.Quad(right, tip, tip + drop, right + drop, kWhite, 1, {-1, 0, kHeadStart});
    b.Quad(tip, left, left + drop, tip + drop, kWhite, 1, {1, 0, kHeadStart});
    return mesh;
}

MeshData BuildPlainBox() {
    MeshData mesh;
    Builder b(mesh);
    Slab(b, {1, 1, 1}, kWhite, 1);
    return mesh;
}

}  // namespace

MeshData BuildModel(MeshModel model, Vec3 size) {
    switch (model) {
        case MeshModel::Box:
            return BuildPlainBox();
        case MeshModel::Ground:
            return BuildGround(size);
        case MeshModel::Lot:
            return BuildLot(size);
        case MeshModel::Road:
            return BuildRoad(size);
        case MeshModel::Wall:
            return BuildWall(size);
        case MeshModel::Barrier:
            return BuildBarrier(size);
        case MeshModel::Exit:
            return BuildExit(size);
        case MeshModel::Waypoint:
            return {};
        case MeshModel::Sedan:
            return BuildSedan();
        case MeshModel::Hatchback:
            return BuildHatchback();
        case MeshModel::Truck:
            return BuildTruck();
        case MeshModel::Arrow:
            return BuildArrow();
    }
    return BuildPlainBox();
}

}  // namespace el::render
