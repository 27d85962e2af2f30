#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace el {
class BoxCollider;
class Camera;
}  // namespace el

namespace exitlane {

/// Runs the figure of a runner level forward along its track on its own while play is on, and
/// steers it across the track by horizontal drags: the figure follows the finger sideways, kept
/// on the track. The main camera keeps its place behind the figure. However fast the figure runs,
/// a step never carries it past the middle line of its level's finish: it stops on the line, where
/// the finish sees it, instead of jumping over a thin finish between two physics steps.
class RunnerMotion : public el::Component {
public:
    /// Forward speed along +z, in units per second.
    float speed = 6;
    /// The figure stays within this distance of the track's middle line.
    float halfWidth = 4;
    /// Sideways units for a drag across the whole width of the screen.
    float steering = 12;

protected:
    void Start() override;
    void Update() override;

private:
    /// `next` with its forward step cut at the finish's middle line when it would cross it there.
    el::Vec3 StopAtFinish(el::Vec3 from, el::Vec3 next) const;

    float _middle = 0;
    float _pressX = 0;
    float _startX = 0;
    el::Handle<el::Camera> _camera;
    /// The finish of the figure's own level, or none.
    el::Handle<el::BoxCollider> _finish;
    el::Vec3 _cameraOffset;
};

}  // namespace exitlane
