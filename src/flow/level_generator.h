#pragma once

#include <vector>

#include "flow/singleton.h"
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

/// The level catalogue: the ordinary levels in play order and the challenges in challenge-number
/// order, and the rule that maps a level's human number (1-based, shown to the player) onto a
/// catalogue index (0-based position in its list).
class LevelGenerator : public Singleton<LevelGenerator> {
public:
    /// Ordinary levels in play order; never empty.
    std::vector<LevelData> levelDatas;
    /// Challenges in challenge-number order; never empty.
    std::vector<LevelData> Challanges;

    int LevelCount() const { return static_cast<int>(levelDatas.size()); }
    int ChallangeCount() const { return static_cast<int>(Challanges.size()); }

    /// The catalogue index of a human number in the challenge list or the ordinary list, by
    /// `IndexByHumanNumber`.
    int GetIndexByHumanNumber(int humanNumber, bool isChallenge) const;
};

}  // namespace exitlane
