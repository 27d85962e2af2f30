/*
 * Computes world placement on demand by walking up the parents; only local values are stored.
 * World setters convert into the parent's space first, and change stamps are likewise gathered
 * along the parent chain.
 */
#include "platform/transform.h"

#include <algorithm>

#include "platform/game_object.h"

namespace el {

namespace {
bool AncestorsUnrotated(const Transform* t) {
    // A null transform, as a root's parent is, counts as unrotated.
    for (; t; t = t->parent())
        if (!(t->localEulerAngles() == Vec3{}))
            return false;
    return true;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalEulerAngles(Vec3 e) {
    _localEuler = {NormalizeAngle(e.x), NormalizeAngle(e.y), NormalizeAngle(e.z)};
    Turned();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->localToWorld().TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    // With an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as (2, 0, 0).
    _localPosition = p ? p->localToWorld().Inverse().TransformPoint(world) : world;
    Changed();
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    // Undoes the parent's rotation, so that rotation() multiplies back to the requested one.
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::eulerAngles() const {
    // Returning the stored angles avoids a trip through a quaternion, which may yield a different
    // set of angles for the same rotation.
    return AncestorsUnrotated(parent()) ? _localEuler : rotation().ToEuler();
}

void Transform::SetEulerAngles(Vec3 world) {
    if (AncestorsUnrotated(parent()))
        SetLocalEulerAngles(world);
    else
        SetRotation(Quat::FromEuler(world));
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Scale(p->lossyScale(), _localScale) : _localScale;
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 direction = target - position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (direction.Length() > 0)
        SetRotation(Quat::LookRotation(direction, worldUp));
}

std::uint64_t Transform::lastChange() const {
    std::uint64_t last = 0;
    // Moving an ancestor moves this transform too, so the newest stamp in the chain counts.
    for (const Transform* t = this; t; t = t->parent())
        last = std::max(last, t->_changedAt);
    return last;
}

std::uint64_t Transform::lastTurn() const {
    std::uint64_t last = 0;
    for (const Transform* t = this; t; t = t->parent())
        last = std::max(last, t->_turnedAt);
    return last;
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::TRS(_localPosition, localRotation(), _localScale);
    Transform* p = parent();
    // The local matrix is applied first, then each parent's outwards.
    return p ? p->localToWorld() * local : local;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return localToWorld().Inverse().TransformPoint(world);
}

}  // namespace el
