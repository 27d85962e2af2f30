#pragma once

#include "flow/singleton.h"

namespace exitlane {

/// Runs a level from start to end. So far it asks for the frame rate, loads the player's data
/// when it is created, and holds the flag that lets the player move cars; lives, wins, losses and
/// the level texts arrive with the game flow.
class GameManager : public Singleton<GameManager> {
public:
    /// True while the player may move cars; read by the swipe input.
    bool isGameStarted = false;

    /// Loads the save document into the session unless a game manager before it did.
    void GetDatas();

protected:
    void Awake() override;
};

}  // namespace exitlane
