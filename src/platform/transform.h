#pragma once
// The position, rotation and scale of a scene object, relative to its parent.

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
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    /// Local Euler angles in degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vec3 euler);
    Quat localRotation() const { return Quat::FromEuler(_localEuler); }
    void SetLocalRotation(Quat q) { _localEuler = q.ToEuler(); }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }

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

private:
    GameObject& _owner;
    Vec3 _localPosition;
    Vec3 _localEuler;
    Vec3 _localScale{1, 1, 1};
};

}  // namespace el
