// Loading resumes on the ordinary level after the highest won one, at the catalogue index the
// level catalogue gives it.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "flow/level_generator.h"
#include "persistence_fixture.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace exitlane::testing {
namespace {

class ResumeTest : public PersistenceTest {
protected:
    ResumeTest() {
        auto& catalogue = _engine.scene().CreateObject("catalogue").AddComponent<LevelGenerator>();
        catalogue.levelDatas.resize(20);
        catalogue.Challanges.resize(5);
    }

    static std::string WonUpTo(int last) {
        return R"({"LevelCompleteds":[{"LevelHumanNumber":1},{"LevelHumanNumber":)" +
               std::to_string(last) + "}]}";
    }

    el::Engine _engine;
};

TEST_F(ResumeTest, ResumesAfterTheHighestWonLevel) {
    struct Case {
        int last, human, index;
    } cases[] = {{7, 8, 7}, {1, 2, 1}, {19, 20, 19}, {20, 21, 1}, {25, 26, 6}, {38, 39, 19}};
    for (const auto& c : cases) {
        DataManager::Reset();
        session().SetLevel(3, 2, true);  // a challenge was being played when it was saved
        DataManager::LoadSave(WonUpTo(c.last));
        EXPECT_EQ(session().CurrentLevelHumanNumber(), c.human) << c.last;
        EXPECT_EQ(session().CurrentLevelIndex(), c.index) << c.last;
        EXPECT_FALSE(session().CurrentLevelIsChallange()) << c.last;
    }
}

// A setting changed before the first win saves a document without won levels: the next start is
// still level 1, while the last level reported stays 1 as before.
TEST_F(ResumeTest, ADocumentWithNoWonLevelResumesAtLevelOne) {
    for (const char* document : {R"({"LevelCompleteds":[],"IsMusicOn":false})", R"({})"}) {
        DataManager::Reset();
        DataManager::LoadSave(document);
        EXPECT_EQ(session().CurrentLevelHumanNumber(), 1) << document;
        EXPECT_EQ(session().CurrentLevelIndex(), 0) << document;
        EXPECT_EQ(DataManager::GetLastLevelCompleted(), 1) << document;
    }
}

// Whatever the document holds, the resumed index lies within the ordinary list.
TEST_F(ResumeTest, ResumedIndexStaysInTheList) {
    for (int last : {39, 59, 2147483646, 2147483647, -5, 0}) {
        DataManager::Reset();
        DataManager::LoadSave(WonUpTo(last));
        EXPECT_GE(session().CurrentLevelIndex(), 0) << last;
        EXPECT_LT(session().CurrentLevelIndex(), 20) << last;
    }
}

TEST_F(ResumeTest, MigratedPlayerResumesAtTheOlderLevelCount) {
    prefs().SetInt("Level", 5);
    DataManager::InitSaveData();
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 5);
    EXPECT_EQ(session().CurrentLevelIndex(), 4);
}

}  // namespace
}  // namespace exitlane::testing
