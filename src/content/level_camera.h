#pragma once

#include "levels/level_file.h"
#include "platform/component.h"

namespace exitlane {

/// Part of every level: when the level is built it points the scene's main camera at the lot as
/// the level file asks.
class LevelCamera : public el::Component {
public:
    CameraView view;

protected:
    void Awake() override;
};

}  // namespace exitlane
