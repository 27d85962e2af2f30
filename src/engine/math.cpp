/*
 * Does the engine's arithmetic on angles, quaternions and 4x4 matrices, and parses hex colours.
 * Points are column vectors, so in a product of matrices or quaternions the right-hand factor acts
 * first. The matrix builders start from a default Mat4 and set only the entries that differ from
 * identity. Euler angles, quaternions and matrices share one set of sign and order conventions, so
 * FromEuler, ToEuler and Mat4::Rotation have to change together.
 */
#include "platform/math.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace el {

// Brings an angle into [0, 360). fmod keeps the sign of its argument, so -450 becomes -90 and then
// 270.
float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0)
        a += 360.0f;
    if (a >= 360.0f)
        a = 0;  // fmod of a tiny negative can round up to 360
    return a;
}

namespace {
// The turn by `degrees` about an axis of length 1.
Quat TurnAbout(float degrees, Vec3 n) {
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    return TurnAbout(degrees, axis.Normalized());
}

// Rolls about z first, then pitches about x, then yaws about y; ToEuler takes the angles apart in
// this same order.
Quat Quat::FromEuler(Vec3 e) {
    // The world's axes are of length 1 as they are: normalising them would change no bit.
    return TurnAbout(e.y, {0, 1, 0}) * TurnAbout(e.x, {1, 0, 0}) * TurnAbout(e.z, {0, 0, 1});
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.Length() == 0)
        return {};
    Vec3 r = Cross(up, f).Normalized();
    if (r.Length() == 0)
        r = Cross({0, 0, 1}, f).Normalized();  // looking straight up or down
    // Recomputed from f and r, so `up` is only a hint and need not be perpendicular to `forward`.
    Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f, turned into a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves for a component that is at least one half in size and divides by s, four
    // times that component, so the divisor never gets near zero. A half turn about y has the
    // diagonal (-1, 1, -1): the trace is -1, m11 is largest, s is 4 and y comes out as 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * conjugate(q) into two cross products, which holds only for a unit quaternion. A
// 90 degree turn about y takes (0, 0, 1) to (1, 0, 0).
Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

namespace {
// Angles within this many degrees of a whole degree are snapped to it, so that rotations built
// from whole-degree turns read back exactly.
constexpr float kSnap = 1e-3f;

float Snap(float degrees) {
    float a = NormalizeAngle(degrees);
    float r = std::round(a);
    // 359.9996 rounds to 360, which the second NormalizeAngle brings back to 0; 45.3 is left as it
    // is.
    if (std::fabs(a - r) < kSnap)
        a = NormalizeAngle(r);
    return a;
}
}  // namespace

Vec3 Quat::ToEuler() const {
    // Matrix entries of this rotation (see Mat4::Rotation).
    float m02 = 2 * (x * z + w * y);
    float m12 = 2 * (y * z - w * x);
    float m22 = 1 - 2 * (x * x + y * y);
    float m10 = 2 * (x * y + w * z);
    float m11 = 1 - 2 * (x * x + z * z);
    float m00 = 1 - 2 * (y * y + z * z);
    float m20 = 2 * (x * z - w * y);
    // -m12 is the sine of the pitch. Rounding can carry it just past 1, where asin would give NaN,
    // hence the clamp.
    float pitch = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float yaw, roll;
    // Beyond about 89.2 degrees of pitch the four entries used here all shrink towards zero with
    // its cosine, and their ratios lose meaning.
    if (std::fabs(m12) < 0.9999f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {  // gimbal lock: put the whole turn into yaw
        // Only the combined turn can be recovered: at pitch 90, yaw 50 with roll 20 reads back as
        // yaw 30 with roll 0.
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    // Snap also normalises, so a pitch of -30 is returned as 330.
    return {Snap(pitch * kRadToDeg), Snap(yaw * kRadToDeg), Snap(roll * kRadToDeg)};
}

bool Quat::IsIdentity() const {
    // w needs no test: in a unit quaternion it is then 1 or -1, and both mean no turn.
    return std::fabs(x) < 1e-7f && std::fabs(y) < 1e-7f && std::fabs(z) < 1e-7f;
}

Quat Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float ka, kb;
    // Close to 1 the sine below nears zero, so plain linear weights replace the division by it.
    if (d > 0.9995f) {
        ka = 1 - t;
        kb = t;
    } else {
        float theta = std::acos(d);
        float s = std::sin(theta);
        ka = std::sin((1 - t) * theta) / s;
        kb = std::sin(t * theta) / s;
    }
    Quat q{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
    // Linear weights cut across the arc and leave the result slightly short, so it is brought back
    // to length 1.
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// Expects a unit quaternion; any other length would bring scale and skew into the matrix.
Mat4 Mat4::Rotation(Quat q) {
    Mat4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    r.At(0, 0) = 1 - 2 * (y * y + z * z);
    r.At(0, 1) = 2 * (x * y - w * z);
    r.At(0, 2) = 2 * (x * z + w * y);
    r.At(1, 0) = 2 * (x * y + w * z);
    r.At(1, 1) = 1 - 2 * (x * x + z * z);
    r.At(1, 2) = 2 * (y * z - w * x);
    r.At(2, 0) = 2 * (x * z - w * y);
    r.At(2, 1) = 2 * (y * z + w * x);
    r.At(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    // Scales, then rotates, then moves: with scale 2, no turn and an offset of 5 along x, the
    // point x = 1 lands at 7, not 12.
    return Translation(t) * Rotation(q) * Scaling(s);
}

Mat4 Mat4::Perspective(float fovDegrees, float aspect, float near, float far) {
    Mat4 r;
    float f = 1.0f / std::tan(fovDegrees * kDegToRad * 0.5f);
    // Clears the identity's diagonal too: a 1 left at (3, 3) would be added to w, which must be
    // exactly -z for the perspective divide.
    std::memset(r.m, 0, sizeof r.m);
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // Depth runs from -1 at the near plane to 1 at the far one. With near 1 and far 3 the entries
    // are -2 and -3, so z = -3 gives 3 over w = 3.
    r.At(2, 2) = (far + near) / (near - far);
    r.At(2, 3) = 2 * far * near / (near - far);
    r.At(3, 2) = -1;
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // Eye space as OpenGL has it: x to the camera's right, y up, looking down -z. "Right" is the
    // world's right as seen through the camera, so the picture is not mirrored.
    Vec3 f = (target - eye).Normalized();
    Vec3 r = Cross(up, f).Normalized();
    Vec3 u = Cross(f, r);
    Mat4 v;
    // The rows are the camera's axes, and the last column moves the eye to the origin. Since r, u
    // and -f form a mirrored set, the determinant is -1 and the winding of triangles flips between
    // world and eye space.
    v.At(0, 0) = r.x, v.At(0, 1) = r.y, v.At(0, 2) = r.z, v.At(0, 3) = -Dot(r, eye);
    v.At(1, 0) = u.x, v.At(1, 1) = u.y, v.At(1, 2) = u.z, v.At(1, 3) = -Dot(u, eye);
    v.At(2, 0) = -f.x, v.At(2, 1) = -f.y, v.At(2, 2) = -f.z, v.At(2, 3) = Dot(f, eye);
    return v;
}

// Maps the box to -1..1 on each axis, with z = -n going to -1 and z = -f to 1. For l = 0 and r =
// 800, x = 0 gives -1 and x = 800 gives 1.
Mat4 Mat4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.At(0, 0) = 2 / (r - l);
    o.At(1, 1) = 2 / (t - b);
    o.At(2, 2) = -2 / (f - n);
    o.At(0, 3) = -(r + l) / (r - l);
    o.At(1, 3) = -(t + b) / (t - b);
    o.At(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += At(row, k) * o.At(k, col);
            r.At(row, col) = s;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // Divides only for a projective result; an affine matrix leaves w at 1, and a w of 0 has no
    // finite point to return.
    return w != 0 && w != 1 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

// Leaves out the translation column but keeps any scale, so a unit vector may come back with
// another length.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
            At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

Mat4 Mat4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = At(r, c);
            // The right half starts as identity and has become the inverse once the left half is
            // reduced to identity.
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        // No usable pivot means the matrix is singular, as with a scale of 0 on one axis; the
        // caller gets a default Mat4 and no other sign of it.
        if (a[pivot][c] == 0)
            return Mat4{};
        for (int k = 0; k < 8; ++k)
            std::swap(a[c][k], a[pivot][k]);
        float p = a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            // Copied first, because the loop overwrites a[r][c] when k reaches c; p above is
            // copied for the same reason.
            float f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    Mat4 inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inv.At(r, c) = a[r][c + 4];
    return inv;
}

// Takes #RRGGBB or #RRGGBBAA in either case; `out` is written only on success.
bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#')
        return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8)
        return false;
    // Alpha stays at 255, opaque, when only six digits are given.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        char* end = nullptr;
        unsigned long x = std::strtoul(pair, &end, 16);
        // strtoul alone would accept a leading space or sign, as in "+1", so the first character
        // is tested as well; the end check catches a bad second one, as in "1g".
        if (*end != 0 || !std::isxdigit(static_cast<unsigned char>(pair[0])))
            return false;
        v[i] = static_cast<unsigned>(x);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace el
