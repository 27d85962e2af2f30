// The level catalogue: advancing the session by the index rule, and rebuilding the level.

#include <climits>

#include "flow_fixture.h"
#include "platform/log.h"

namespace exitlane::testing {
namespace {

using Catalogue = FlowTest;

// Up to the length of the list the expected index is the human number less one: 20 gives 19. Past
// it, the index is the remainder by the length: 21 % 20 is 1, 39 % 20 is 19, and 6 % 5 is 1 for
// the challenges. A remainder of 0 does not lead to the first entry: 40 is expected at 18. INT_MAX
// stays as it is instead of overflowing, and its remainder by 20 is 7.
TEST_F(Catalogue, LevelUpWrapsAroundWithoutTheFirstEntryAndSaves) {
    Build(20, 5);
    struct Case {
        int from;
        bool challenge;
        int human, index;
    } cases[] = {
        {1, false, 2, 1},    {19, false, 20, 19}, {20, false, 21, 1},
        {38, false, 39, 19}, {39, false, 40, 18}, {40, false, 41, 1},
        {3, true, 4, 3},     {5, true, 6, 1},     {INT_MAX, false, INT_MAX, 7},
    };
    for (const Case& c : cases) {
        session().SetLevel(c.from, 0, c.challenge);
        // Opened after SetLevel and anew for each case, so the single save counted below is
        // LevelUp's own.
        el::log::Capture log;
        catalogue().LevelUp(c.challenge);
        EXPECT_EQ(session().CurrentLevelHumanNumber(), c.human) << c.from;
        EXPECT_EQ(session().CurrentLevelIndex(), c.index) << c.from;
        EXPECT_EQ(session().CurrentLevelIsChallange(), c.challenge) << c.from;
        EXPECT_EQ(log.Count("Data is saved!"), 1) << c.from;
    }
}

TEST_F(Catalogue, FirstBuildWaitsOneFrameAndMakesTheLevel) {
    GameContent content;
    content.levels = {std::make_shared<const LevelFile>(TwoCars())};
    // Installed by hand, since Build() steps three frames and would run past the moment checked
    // here.
    InstallGameScene(engine.scene(), std::move(content));
    Frames(1);
    EXPECT_FALSE(catalogue().instantiate) << "the build waits a frame";
    EXPECT_TRUE(cars().empty());
    Frames(1);
    ASSERT_TRUE(catalogue().instantiate);
    EXPECT_EQ(catalogue().instantiate->name, "Level");
    EXPECT_EQ(cars().size(), 2u);
}

TEST_F(Catalogue, RebuildRemovesTheOldCarsFirstAndTheOldLevelAFrameLater) {
    Build();
    el::Handle<el::GameObject> oldLevel = catalogue().instantiate;
    std::vector<Car*> before = cars();
    // Handles replace the raw pointers, which dangle once the cars are destroyed.
    std::vector<el::Handle<Car>> oldCars(before.begin(), before.end());
    ASSERT_EQ(oldCars.size(), 2u);

    // InNextFrame also finishes that frame, so the checks below see its end.
    InNextFrame([&] { game().RestartCurrentLevel(); });
    for (auto& car : oldCars)
        EXPECT_FALSE(car) << "the cars go at the end of the frame of the rebuild";
    EXPECT_TRUE(oldLevel) << "the level waits one frame more";
    EXPECT_EQ(catalogue().instantiate, oldLevel);

    Frames(1);
    EXPECT_FALSE(oldLevel);
    ASSERT_TRUE(catalogue().instantiate);
    EXPECT_EQ(cars().size(), 2u) << "the new level's cars, and only those";
}

TEST_F(Catalogue, ARebuildAskedForTwiceKeepsOneLevel) {
    Build();
    InNextFrame([&] { game().RestartCurrentLevel(); });
    // Comes in the very frame in which the first rebuild is due to replace the level.
    InNextFrame([&] { game().RestartCurrentLevel(); });
    Frames(3);
    int levels = 0;
    for (auto& root : engine.scene().roots())
        levels += root->name == "Level";
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(cars().size(), 2u);
}

TEST_F(Catalogue, AnIndexOutsideTheListBuildsNothing) {
    Build(3, 0);
    el::Handle<el::GameObject> level = catalogue().instantiate;
    el::log::Capture log;
    // With three levels and no challenges, both indices lie just past the end of their lists: the
    // levels run from 0 to 2.
    catalogue().SpawnLevelByIndex(0, true);
    catalogue().SpawnLevelByIndex(3, false);
    Frames(3);
    EXPECT_EQ(log.Count("No challenge at catalogue index 0"), 1);
    EXPECT_EQ(log.Count("No level at catalogue index 3"), 1);
    EXPECT_EQ(catalogue().instantiate, level);
    EXPECT_EQ(cars().size(), 2u);
}

}  // namespace
}  // namespace exitlane::testing
