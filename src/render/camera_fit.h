#pragma once
// Keeps the whole road in the picture whatever the window's shape.

#include <vector>

#include "platform/camera.h"
#include "platform/handle.h"

namespace el::render {

/// A box in the world: its corners are what must stay in view.
struct WorldBox {
    Vec3 corners[8];
};

/// The boxes that must stay in view: every active "road" mesh, or the "ground" ones when the
/// scene has no road.
std::vector<WorldBox> PlayfieldBounds(const Scene& scene);

/// The vertical field of view, at least `authoredFov`, at which a camera with `view` sees every
/// corner of `boxes` on a screen of `aspect`, with a small margin. Corners behind the camera are
/// ignored.
float FittedFieldOfView(const Mat4& view, float aspect, float authoredFov,
                        const std::vector<WorldBox>& boxes);

/// Widens the main camera's field of view (never below the one the scene gave it) so that the
/// playfield fits the screen; picking then sees the same camera as the picture. A field of view
/// set by the game (a new camera, a new level) becomes the new least one.
class CameraFitter {
public:
    void Fit(const Scene& scene);

private:
    Handle<Camera> _camera;
    float _authoredFov = 0;
    float _fittedFov = 0;
};

}  // namespace el::render
