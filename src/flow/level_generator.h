#pragma once

#include <functional>
#include <vector>

#include "core/singleton.h"
#include "platform/handle.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace exitlane {

/// One level asset: the template that builds the whole level when it is played.
struct LevelData {
    /// The level: lot, cars, walls, road of waypoints, exit.
    el::ObjectTemplate levelPrefab;
    /// Carried with the asset; the list an asset is in decides whether it is a challenge.
    bool isChallenge = false;
    /// Carried with the asset; not read by the game.
    int maxMove = 0;
};

/// The human number after `humanNumber`; the largest one is followed by itself.
int NextHumanNumber(int humanNumber);

/// The level catalogue: the ordinary levels in play order and the challenges in challenge-number
/// order, and the rule that maps a level's human number (1-based, shown to the player) onto a
/// catalogue index (0-based position in its list). It builds the level object of a chosen entry,
/// advances the session to the next level and stores the session's current level. It owns the
/// level object it built last; the cars leave that object when they are enabled, so before a
/// rebuild it has `clearLevel` remove them.
class LevelGenerator : public Singleton<LevelGenerator> {
public:
    /// Ordinary levels in play order; never empty.
    std::vector<LevelData> levelDatas;
    /// Challenges in challenge-number order.
    std::vector<LevelData> Challanges;
    /// The level object built last; empty before the first build.
    el::Handle<el::GameObject> instantiate;
    /// Removes the cars of the level object built last before a rebuild replaces it; installed by
    /// the scene's assembly, which has the level's car manager do it.
    std::function<void(el::GameObject& level)> clearLevel;

    int LevelCount() const { return static_cast<int>(levelDatas.size()); }
    int ChallangeCount() const { return static_cast<int>(Challanges.size()); }

    /// The catalogue index of a human number in the challenge list or the ordinary list, by
    /// `IndexByHumanNumber`.
    int GetIndexByHumanNumber(int humanNumber, bool isChallenge) const;

    /// Rebuilds the level from entry `reallyLevelIndex` of the challenges or the ordinary levels.
    /// A rebuild still waiting for its frame is dropped for the new one; an index outside the
    /// list is logged as an error and builds nothing.
    void SpawnLevelByIndex(int reallyLevelIndex, bool _isChallenge);
    /// Removes the cars of the current level, waits one frame, then replaces the level object
    /// with a new one built from `currentLevelData`.
    el::Routine ReinitLevel(LevelData currentLevelData);
    /// Moves the session to the level after the current one in the chosen list and saves.
    void LevelUp(bool isChallenge);
    /// Stores the session's current level and saves.
    void SetLevel(int level, int levelIndex, bool isChallenge);
};

}  // namespace exitlane
