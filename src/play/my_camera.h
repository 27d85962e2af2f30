#pragma once

#include "core/singleton.h"

namespace exitlane {

/// Marks the camera's scene object as the game's one camera, reached through `Instance()`; it
/// does nothing else.
class MyCamera : public Singleton<MyCamera> {};

}  // namespace exitlane
