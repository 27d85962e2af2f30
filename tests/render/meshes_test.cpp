// The meshes of the level's pieces: their cost stays bounded however large a level makes them.

#include "render/meshes.h"

#include <gtest/gtest.h>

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

}  // namespace
