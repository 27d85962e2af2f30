#pragma once
// The shapes the desktop face draws, built by the program: scenery at the size it is placed with
// (so painted lines keep their width) and vehicles at unit size, stretched to the object's size.

#include <string_view>
#include <vector>

#include "platform/math.h"

namespace el::desktop {

/// Triangles with flat normals. Each vertex: position (3), normal (3), colour (3) and paint (1):
/// a paint of 1 takes the object's colour, shaded by the vertex colour (white: the colour itself).
struct MeshData {
    static constexpr int kFloatsPerVertex = 10;
    std::vector<float> vertices;

    int vertexCount() const { return static_cast<int>(vertices.size()) / kFloatsPerVertex; }
};

/// How a model's mesh relates to its object's size.
enum class MeshScaling {
    Unit,     ///< built in a unit box centred on the origin; stretched by the size when drawn
    AtSize,   ///< built at the object's size; drawn unstretched
    Nothing,  ///< draws nothing (waypoints)
};

/// How `model` is built.
MeshScaling ScalingOf(std::string_view model);
/// Vehicles cast a blob shadow and get a painted bay.
bool IsVehicle(std::string_view model);
/// The colour a model gets when its renderer keeps the default white.
Color DefaultPaint(std::string_view model);
/// The mesh of `model` ("ground", "lot", "road", "wall", "barrier", "exit", "sedan",
/// "hatchback", "truck"); a plain painted box for any other name. `size` is used by models built
/// at size and ignored by unit ones.
MeshData BuildModel(std::string_view model, Vec3 size);

}  // namespace el::desktop
