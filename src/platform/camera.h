#pragma once
// The camera: a perspective view of the scene, and the mapping between screen and world.

#include <span>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace el {

/// A perspective camera on its object's transform, looking along the object's forward axis. The
/// scene's main camera is the first active one on an object tagged "MainCamera".
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 40;
    float nearClip = 0.3f;
    float farClip = 500;

    static Camera* main(const Scene& scene);

    /// Aspect ratio of the screen the camera draws on.
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    /// The ray from the camera through a screen point in pixels (origin bottom-left).
    Ray ScreenPointToRay(Vec2 screen) const;
    /// The screen point in pixels of a world position.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// The screen points of many world positions, each as WorldToScreenPoint gives it.
    std::vector<Vec2> WorldToScreenPoints(std::span<const Vec3> world) const;
};

}  // namespace el
