#pragma once

#include <string>

#include "platform/event.h"

namespace exitlane {

/// The three process-wide level events. The game manager raises them as a level starts, is won
/// and is lost; analytics listens. They live below both, so the listener needs no game manager,
/// and their subscribers outlive scene reloads.
struct LevelEvents {
    /// Play started: (human number, challenge flag, where it was started from).
    static inline el::Event<int, bool, std::string> OnStart;
    /// A level was won: (human number, challenge flag) of the level just won.
    static inline el::Event<int, bool> OnLevelPass;
    /// A level was lost: (human number, challenge flag).
    static inline el::Event<int, bool> OnLevelFailed;
};

}  // namespace exitlane
