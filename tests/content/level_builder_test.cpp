// The level's assembly: what the level file's pieces become in the scene.

#include <gtest/gtest.h>

#include "content/level_builder.h"
#include "engine/engine.h"
#include "levels/level_file.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/scene.h"

namespace exitlane {
namespace {

TEST(LevelBuilder, ARunnersTrackLiesOnGrassClearOfTheWoodsFromItsStartToItsRoadsEnd) {
    auto level = LoadLevelFile(EXITLANE_SOURCE_DIR "/levels/bonus/runner-01.json");
    ASSERT_TRUE(level) << level.error();
    el::Engine engine;
    engine.scene().Instantiate(MakeLevelTemplate(std::make_shared<const LevelFile>(*level)),
                               "Level");
    el::MeshRenderer* ground = nullptr;
    for (el::MeshRenderer* mesh : engine.scene().FindObjectsOfType<el::MeshRenderer>())
        if (mesh->model == el::MeshModel::Ground)
            ground = mesh;
    ASSERT_TRUE(ground);
    // The woods stand beyond the ground's edges; the track, with room to spare, is inside them.
    float z = ground->transform().position().z, half = ground->size.z / 2;
    std::vector<el::Vec3> track{level->runner->start, level->finish.position};
    for (const PlacedBox& point : level->path)
        track.push_back(point.position);
    for (el::Vec3 at : track) {
        EXPECT_GT(at.z, z - half + 10);
        EXPECT_LT(at.z, z + half - 10);
    }
}

}  // namespace
}  // namespace exitlane
