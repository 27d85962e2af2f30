#pragma once
// The position, rotation and scale of a scene object, relative to its parent.

#include <cstdint>

#include "platform/math.h"

namespace el {

class GameObject;

/// Every scene object has exactly one transform. Local values are relative to the parent; world
/// values are computed through the parent chain. Rotations are kept as the Euler angles they were
/// given, normalised to [0, 360): a yaw of 270 reads back as exactly 270.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }
    Transform* parent() const;

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Changed();
    }
    /// Local Euler angles in degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vec3 euler);
    Quat localRotation() const { return Quat::FromEuler(_localEuler); }
    void SetLocalRotation(Quat q) {
        _localEuler = q.ToEuler();
        Turned();
    }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Turned();
    }

    /// World position.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World rotation.
    Quat rotation() const;
    void SetRotation(Quat world);
    /// World Euler angles; the local ones exactly when no ancestor is rotated.
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    /// World scale, assuming ancestors are not sheared.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation().Rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().Rotate({0, 1, 0}); }

    /// Turns the transform so that its forward axis points at `target`.
    void LookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});
    Mat4 localToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// When this transform or one of its ancestors last changed a local value, on a clock that
    /// only moves forwards; world values read after that moment stay what they were until it
    /// moves on. Changes of parent change local values too.
    std::uint64_t lastChange() const;
    /// When a local rotation or scale in this transform's chain last changed, on the same clock:
    /// world rotation and scale read after that moment stay what they were until it moves on.
    std::uint64_t lastTurn() const;
    /// The clock's reading now.
    static std::uint64_t Now() { return _clock; }

private:
    void Changed() { _changedAt = ++_clock; }
    void Turned() {
        Changed();
        _turnedAt = _changedAt;
    }

    static inline std::uint64_t _clock = 0;
    std::uint64_t _changedAt = 0;
    std::uint64_t _turnedAt = 0;
    GameObject& _owner;
    Vec3 _localPosition;
    Vec3 _localEuler;
    Vec3 _localScale{1, 1, 1};
};

}  // namespace el
