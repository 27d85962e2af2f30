#pragma once
// Small vector, quaternion and matrix types for the game and the engine.
//
// World space is y up, x to the right and z away from the viewer on the ground. Euler angles are
// degrees, applied as yaw (about y), then pitch (about x), then roll (about z); positive yaw turns
// clockwise seen from above, so forward = (sin yaw, 0, cos yaw).

#include <cmath>

namespace el {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

/// A 2-vector, used for screen positions in pixels (origin bottom-left, y up).
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

/// A 3-vector: positions, directions, sizes and Euler angles.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    /// The vector scaled to length 1, or zero when it has no length.
    Vec3 Normalized() const {
        float l = Length();
        return l > 0 ? *this / l : Vec3{};
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Component-wise product.
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Normalises an angle in degrees to [0, 360).
float NormalizeAngle(float degrees);

/// A unit quaternion for rotations.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Rotation from Euler angles in degrees (yaw about y, then pitch about x, then roll about z).
    static Quat FromEuler(Vec3 euler);
    /// The rotation whose forward axis points along `forward`, its up axis as close to `up` as
    /// possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

    Quat operator*(Quat o) const;
    Vec3 Rotate(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    /// Euler angles in degrees, each normalised to [0, 360).
    Vec3 ToEuler() const;
    bool IsIdentity() const;
};

/// Spherical interpolation between two rotations, the short way round.
Quat Slerp(Quat a, Quat b, float t);

/// A column-major 4x4 matrix.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(Quat q);
    static Mat4 Scaling(Vec3 s);
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    /// Perspective projection with a vertical field of view in degrees (OpenGL clip space).
    static Mat4 Perspective(float fovDegrees, float aspect, float near, float far);
    /// A view matrix looking from `eye` at `target`.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float near,
                             float far);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    float At(int row, int col) const { return m[col * 4 + row]; }
    float& At(int row, int col) { return m[col * 4 + row]; }
    Mat4 Inverse() const;
};

/// An sRGB colour with alpha, each channel in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    /// Parses "#rrggbb" or "#rrggbbaa"; answers false on anything else.
    static bool FromHex(const char* text, Color& out);
};

}  // namespace el
