#pragma once
// The tags of the texts that show the player's coins, lives and level, and of the notice that
// saving fails. The game manager writes every text of the first three; the interface tags its
// displays with them, and the scenario reads them.

#include <array>

namespace exitlane::hud_tag {

/// The coin count: on the HUD and on the challenges panel.
inline constexpr char kCoins[] = "CurrentCoin";
/// The lives left in the level.
inline constexpr char kLives[] = "LifeCount";
/// "LEVEL 3" or "CHALLENGE 2".
inline constexpr char kLevel[] = "LevelNumber";
/// "Progress not saved": shown only while saving fails.
inline constexpr char kSaveNotice[] = "SaveNotice";
/// The three the game manager writes, coins first.
inline constexpr std::array<const char*, 3> kAll{kCoins, kLives, kLevel};

}  // namespace exitlane::hud_tag
