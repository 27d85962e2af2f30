#pragma once
// What a scene object looks like: a model drawn by the desktop face.

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace el {

/// Gives its object a look: a model made by the program (no model files), scaled to `size` and
/// painted with `color`. The headless face ignores it.
class MeshRenderer : public Component {
public:
    /// "ground", "lot", "road", "wall", "barrier", "exit", "waypoint", "sedan", "hatchback",
    /// "truck", ...
    std::string model;
    /// Width, height and length of the model, like a box collider's size.
    Vec3 size{1, 1, 1};
    Color color;
};

}  // namespace el
