/*
 * Converts between world positions and screen points for a camera, and picks the scene's main
 * camera. The view matrix comes from the transform and the projection from the lens fields and
 * screen size; both are rebuilt on each call, so nothing cached can go stale.
 */
#include "platform/camera.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace el {

namespace {

// Maps -1..1 to 0..size without clamping: on a 1920 wide screen, x of 0 gives 960 and 1.5 gives
// 2400.
Vec2 ScreenPointOf(const Mat4& worldToClip, Vec3 world, const Input& input) {
    Vec3 ndc = worldToClip.TransformPoint(world);
    return {(ndc.x + 1) / 2 * static_cast<float>(input.screenWidth()),
            (ndc.y + 1) / 2 * static_cast<float>(input.screenHeight())};
}

}  // namespace

// An enabled camera tagged "MainCamera" wins; otherwise the first enabled one found is used, and
// null is returned when there is none.
Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled())
            continue;
        if (camera->gameObject().CompareTag("MainCamera"))
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

float Camera::aspect() const {
    const Input& input = scene().input();
    // A screen without a size would divide by zero below, so it counts as square.
    if (input.screenWidth() <= 0 || input.screenHeight() <= 0)
        return 1;
    return static_cast<float>(input.screenWidth()) / static_cast<float>(input.screenHeight());
}

Mat4 Camera::viewMatrix() const {
    Vec3 eye = transform().position();
    Vec3 forward = transform().forward();
    Vec3 up{0, 1, 0};
    // Looking straight down (or up) the world's up axis says nothing about which way is up on the
    // screen; the camera's own up axis does.
    if (Cross(up, forward).Length() < 1e-6f)
        up = transform().up();
    return Mat4::LookAt(eye, eye + forward, up);
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClip, farClip);
}

// The ray starts on the near plane, not at the camera, and nearClip must be above zero or it has
// no direction. With a 60 degree field of view, nearClip 0.1 and a 1920x1080 screen, the point
// (1920, 540) has ndcX 1 and ndcY 0, giving an eye point of about (0.103, 0, -0.1).
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Input& input = scene().input();
    float ndcX = 2 * screen.x / static_cast<float>(input.screenWidth()) - 1;
    float ndcY = 2 * screen.y / static_cast<float>(input.screenHeight()) - 1;
    // The point on the near plane in eye space (looking down -z), then back into the world.
    float halfHeight = std::tan(fieldOfView * kDegToRad / 2) * nearClip;
    Vec3 eyePoint{ndcX * halfHeight * aspect(), ndcY * halfHeight, -nearClip};
    Vec3 origin = viewMatrix().Inverse().TransformPoint(eyePoint);
    return {origin, (origin - transform().position()).Normalized()};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return ScreenPointOf(projectionMatrix() * viewMatrix(), world, scene().input());
}

std::vector<Vec2> Camera::WorldToScreenPoints(std::span<const Vec3> world) const {
    // Built once for the whole batch; the results keep the order of `world`.
    Mat4 worldToClip = projectionMatrix() * viewMatrix();
    std::vector<Vec2> screen;
    screen.reserve(world.size());
    for (Vec3 point : world)
        screen.push_back(ScreenPointOf(worldToClip, point, scene().input()));
    return screen;
}

}  // namespace el
