/*
 * Widens the main camera until the corners of the playfield's boxes fit the screen. Fit gathers
 * the boxes, turns them into an angle and writes it to the camera. It remembers the value it
 * wrote, which is how the next call tells its own setting from a new one.
 */
#include "render/camera_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/scene.h"

namespace el::render {
namespace {

/// Share of the screen's half-extent the playfield may fill.
constexpr float kMargin = 0.94f;
constexpr float kMaxFov = 120;

WorldBox BoxOf(const MeshRenderer& renderer) {
    Mat4 toWorld = renderer.transform().localToWorld();
    Vec3 h = renderer.size / 2;
    WorldBox box;
    int i = 0;
    for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
            for (float z : {-h.z, h.z})
                box.corners[i++] = toWorld.TransformPoint({x, y, z});
    return box;
}

}  // namespace

std::vector<WorldBox> PlayfieldBounds(const Scene& scene) {
    std::vector<WorldBox> road, ground;
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled())
            continue;
        if (r->model == MeshModel::Road)
            road.push_back(BoxOf(*r));
        if (r->model == MeshModel::Ground)
            ground.push_back(BoxOf(*r));
    }
    return road.empty() ? ground : road;
}

float FittedFieldOfView(const Mat4& view, float aspect, float authoredFov,
                        const std::vector<WorldBox>& boxes) {
    // tan(fov / 2) must cover every corner's height and its width over the aspect.
    float need = 0;
    for (const WorldBox& box : boxes)
        for (Vec3 corner : box.corners) {
            Vec3 eye = view.TransformPoint(corner);
            // The view looks along -z; the threshold also keeps depths near zero out of the
            // divisions below.
            if (eye.z > -1e-3f)
                continue;
            float depth = -eye.z;
            need = std::max({need, std::abs(eye.y) / depth, std::abs(eye.x) / depth / aspect});
        }
    // A corner at x 8, y 3, depth 10 with aspect 2 needs max(0.3, 0.4) = 0.4, which gives about 46
    // degrees.
    float fitted = 2 * std::atan(need / kMargin) * kRadToDeg;
    // An authored angle above kMaxFov lifts the upper bound too, since clamp needs its bounds in
    // order.
    return std::clamp(fitted, authoredFov, std::max(authoredFov, kMaxFov));
}

void CameraFitter::Fit(const Scene& scene) {
    Camera* camera = Camera::main(scene);
    if (!camera)
        return;
    // Without this test each fit would take its own widened angle as the least one, and the view
    // could never narrow again.
    if (_camera != camera || camera->fieldOfView != _fittedFov) {
        _camera = camera;
        _authoredFov = camera->fieldOfView;
    }
    std::vector<WorldBox> boxes = PlayfieldBounds(scene);
    _fittedFov = boxes.empty() ? _authoredFov
                               : FittedFieldOfView(camera->viewMatrix(), camera->aspect(),
                                                   _authoredFov, boxes);
    camera->fieldOfView = _fittedFov;
}

}  // namespace el::render
