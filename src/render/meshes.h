#pragma once
// The shapes the desktop and the browser draw, built by the program: scenery at the size it is
// placed with (so painted lines keep their width) and vehicles at unit size, stretched to the
// object's size.

#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace el::render {

/// Triangles with flat normals. Each vertex: position (3), normal (3), colour (3) and paint (1):
/// a paint of 1 takes the object's colour, shaded by the vertex colour (white: the colour itself).
struct MeshData {
    static constexpr int kFloatsPerVertex = 10;
    std::vector<float> vertices;

    int vertexCount() const { return static_cast<int>(vertices.size()) / kFloatsPerVertex; }
};

/// The mesh of `model`. `size` is used by the models built at size (`MeshScaling::AtSize`) and
/// ignored by the others.
MeshData BuildModel(MeshModel model, Vec3 size);

}  // namespace el::render
