/*
 * Turns level numbers into list positions, swaps the level object in the scene and moves the
 * session on. A requested index is checked against its list, then a coroutine clears the old
 * level, waits a frame and builds the new one. Progress is separate: LevelUp works out the next
 * number and index, and SetLevel stores and saves them without building anything.
 */
#include "flow/level_generator.h"

#include <limits>

#include "persistence/data_manager.h"
#include "persistence/level_index.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace exitlane {

int LevelGenerator::GetIndexByHumanNumber(int humanNumber, bool isChallenge) const {
    return IndexByHumanNumber(humanNumber, isChallenge ? ChallangeCount() : LevelCount());
}

int OrdinaryCatalogueIndex(int humanNumber) {
    const LevelGenerator* catalogue = LevelGenerator::Instance();
    if (!catalogue || catalogue->LevelCount() == 0) {
        el::log::Error("No level catalogue: level {} resumes at catalogue index 0", humanNumber);
        return 0;
    }
    return catalogue->GetIndexByHumanNumber(humanNumber, false);
}

int NextHumanNumber(int humanNumber) {
    // Adding 1 to the largest int would overflow, which is undefined for signed numbers.
    return humanNumber == std::numeric_limits<int>::max() ? humanNumber : humanNumber + 1;
}

void LevelGenerator::SpawnLevelByIndex(int reallyLevelIndex, bool _isChallenge) {
    const std::vector<LevelData>& list = _isChallenge ? Challanges : levelDatas;
    if (reallyLevelIndex < 0 || reallyLevelIndex >= static_cast<int>(list.size())) {
        el::log::Error("No {} at catalogue index {}", _isChallenge ? "challenge" : "level",
                       reallyLevelIndex);
        return;
    }
    // Two rebuilds in flight would both keep the level they build; the later one wins.
    StopAllCoroutines();
    StartCoroutine(ReinitLevel(list[reallyLevelIndex]));
}

// The level data is taken by value, so the coroutine has its own copy across the wait, whatever
// happens to the list.
el::Routine LevelGenerator::ReinitLevel(LevelData currentLevelData) {
    if (el::GameObject* level = instantiate.Get(); level && clearLevel)
        clearLevel(*level);
    co_await el::NextFrame();
    // The handle is asked again because the old object may have gone during the wait.
    if (el::GameObject* level = instantiate.Get())
        scene().Destroy(*level);
    instantiate = &scene().Instantiate(currentLevelData.levelPrefab, "Level");
}

void LevelGenerator::LevelUp(bool isChallenge) {
    int next = NextHumanNumber(DataManager::Session().CurrentLevelHumanNumber());
    SetLevel(next, GetIndexByHumanNumber(next, isChallenge), isChallenge);
}

void LevelGenerator::SetLevel(int level, int levelIndex, bool isChallenge) {
    DataManager::Session().SetLevel(level, levelIndex, isChallenge);
    DataManager::SaveData();
}

}  // namespace exitlane
