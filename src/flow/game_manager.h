#pragma once

#include "flow/singleton.h"

namespace exitlane {

/// Runs a level from start to end. For now it holds only the flag that lets the player move cars;
/// lives, wins, losses and the level texts arrive with the game flow.
class GameManager : public Singleton<GameManager> {
public:
    /// True while the player may move cars; read by the swipe input.
    bool isGameStarted = false;
};

}  // namespace exitlane
