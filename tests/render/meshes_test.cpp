// The meshes of the level's pieces: their cost stays bounded however large a level makes them,
// and their triangles show their fronts, which the renderer draws with back faces culled.

#include "render/meshes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Meshes, APieceOfAnySizeTheLoaderAllowsStaysWithinAVertexBudget) {
    // Well beyond every piece the shipped levels hold, and far below what a GL driver chokes on.
    constexpr int kBudget = 100'000;
    using el::MeshModel;
    for (MeshModel model : {MeshModel::Ground, MeshModel::Lot, MeshModel::Road, MeshModel::Wall,
                            MeshModel::Barrier, MeshModel::Exit})
        for (el::Vec3 size : {el::Vec3{0.001f, 0.001f, 0.001f}, el::Vec3{30, 1, 30},
                              el::Vec3{1000, 1, 1000}, el::Vec3{1000, 1000, 1}}) {
            int vertices = el::render::BuildModel(model, size).vertexCount();
            EXPECT_GT(vertices, 0) << static_cast<int>(model);
            EXPECT_LE(vertices, kBudget)
                << static_cast<int>(model) << " " << size.x << "x" << size.z;
        }
}

TEST(Meshes, EveryTriangleIsWoundAboutItsOutwardNormal) {
    using el::MeshModel;
    using el::Vec3;
    for (MeshModel model : {MeshModel::Box, MeshModel::Ground, MeshModel::Lot, MeshModel::Road,
                            MeshModel::Wall, MeshModel::Barrier, MeshModel::Exit, MeshModel::Sedan,
                            MeshModel::Hatchback, MeshModel::Truck, MeshModel::Arrow}) {
        el::render::MeshData mesh = el::render::BuildModel(model, {6, 1, 9});
        const std::vector<float>& v = mesh.vertices;
        constexpr int kStride = el::render::MeshData::kFloatsPerVertex;
        auto at = [&](int vertex, int offset) {
            const float* f = &v[static_cast<size_t>(vertex) * kStride + offset];
            return Vec3{f[0], f[1], f[2]};
        };
        int backwards = 0;
        for (int i = 0; i + 2 < mesh.vertexCount(); i += 3) {
            Vec3 wound = el::Cross(at(i + 1, 0) - at(i, 0), at(i + 2, 0) - at(i, 0));
            // A triangle of no area (the tip of a tree) shows nothing either way.
            if (wound.Length() > 1e-6f)
                backwards += el::Dot(wound, at(i, 3)) <= 0;
        }
        EXPECT_EQ(backwards, 0) << "model " << static_cast<int>(model) << " of "
                                << mesh.vertexCount() / 3 << " triangles";
    }
}

}  // namespace
