#pragma once

#include <vector>

#include "levels/level_file.h"
#include "platform/component.h"

namespace exitlane {

/// Part of every level: when the level is built it points the scene's main camera at the lot as
/// the level file asks, then brings the camera closer along that same line of sight, and to the
/// side, until the lot fills the screen between the HUD at the top and the banner at the bottom
/// (on a screen wider than tall, between the columns of buttons at the sides too) along whichever
/// of its sides binds. The road around the lot may run off the edges. The fit is
/// made again whenever the screen changes shape, so that picking and the picture always share one
/// camera. A level without a lot (a runner's track) keeps the view as it is given.
class LevelCamera : public el::Component {
public:
    /// The view the level asks for: its line of sight and field of view are kept.
    CameraView view;
    /// World points that must be in the picture: the corners of the lot, its cars and walls.
    std::vector<el::Vec3> lot;

protected:
    void Awake() override;
    void Update() override;

private:
    void Fit();

    int _fittedWidth = 0;
    int _fittedHeight = 0;
};

}  // namespace exitlane
