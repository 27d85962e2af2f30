#pragma once

#include <memory>

#include "levels/level_file.h"
#include "platform/scene.h"

namespace exitlane {

/// The object template of a level: ground, lot, road, walls, the road's waypoints under a path
/// manager, the exit volume and the cars, each with its look, collider and tags. The template
/// keeps `level` shared, so that its copies and the templates of one level cost no copy of it.
el::ObjectTemplate MakeLevelTemplate(std::shared_ptr<const LevelFile> level);

/// The level's camera, or one that looks down on the whole ground when the file names none.
CameraView CameraFor(const LevelFile& level);

}  // namespace exitlane
