#pragma once
// What a scene object looks like: one of the models the program builds (there are no model
// files), and what every face that draws them knows of each.

#include <optional>
#include <span>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace el {

/// The models the program can build. Each has an entry in the table of models (engine/mesh.cpp)
/// and a builder in every face that draws (render/meshes.cpp).
enum class MeshModel {
    Box,
    Ground,
    Lot,
    Road,
    Wall,
    Barrier,
    Exit,
    Waypoint,
    Sedan,
    Hatchback,
    Truck,
    Arrow
};

/// How a model's mesh relates to its object's size.
enum class MeshScaling {
    Unit,     ///< built in a unit box centred on the origin; stretched by the size when drawn
    AtSize,   ///< built at the object's size (so painted lines keep their width); not stretched
    Nothing,  ///< draws nothing (waypoints)
};

/// One model's entry in the table of models.
struct MeshModelInfo {
    MeshModel model;
    /// Its name, as level files give a car's model.
    std::string_view name;
    MeshScaling scaling;
    /// Drawn this much above its place, so that flat pieces laid over one another do not flicker.
    float lift;
    /// The colour it gets when its renderer keeps the default white.
    Color paint;
    /// A car: it casts a blob shadow, gets a painted bay, and a level file may give it to a car.
    bool vehicle;
};

/// The table of models, one entry for each.
std::span<const MeshModelInfo> MeshModels();
const MeshModelInfo& InfoOf(MeshModel model);
/// The model of that name; nullopt for any other name.
std::optional<MeshModel> MeshModelNamed(std::string_view name);

/// Gives its object a look: `model`, scaled to `size` and painted with `color`. The headless face
/// ignores it.
class MeshRenderer : public Component {
public:
    MeshModel model = MeshModel::Box;
    /// Width, height and length of the model, like a box collider's size.
    Vec3 size{1, 1, 1};
    Color color;
};

}  // namespace el
