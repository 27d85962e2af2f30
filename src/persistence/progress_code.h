#pragma once
// The progress code: the player's save document as a short text to write down or paste into
// another copy of the game (the browser's or the desktop's).
//
//   el1.7.8c.1-8c.1-9!1_a!3.1x2k9ab
//
// Fields, separated by ".": the format "el1", the switches (one base-36 digit: 1 sound, 2 music,
// 4 vibration), the coins, the won levels, the challenges, and a CRC-32 of everything before the
// last "." as its check. Numbers are in base 36 (0-9, a-z). Each list is runs joined by "_", a run
// being "FIRST[-LAST]" for records that differ only in their number, then "~STARS" when the stars
// are not 3, "*PAY" when the pay is not the list's usual one (100 coins, 400 for a won challenge)
// and, for a challenge, "!STATE" (1 can be bought, 2 bought, 4 won; added up). A code is read
// without regard to case or surrounding spaces. The date of the last save, the god mode switch
// and a challenge's moves left are not carried.

#include <expected>
#include <string>
#include <string_view>

#include "persistence/user_save_model.h"

namespace exitlane {

/// The ranges a code's values must lie in; anything outside is refused.
struct ProgressCodeLimits {
    static constexpr int kMaxLevel = 100'000;
    static constexpr int kMaxChallenge = 10'000;
    static constexpr int kMaxStars = 3;
    /// Coins the player holds, and coins one record paid.
    static constexpr int kMaxCoins = 2'147'483'647;
    static constexpr int kMaxPay = 100'000;
    /// The longest text read as a code.
    static constexpr std::size_t kMaxLength = 4096;
};

/// The code of `model`'s progress, coins, challenges and switches.
std::string WriteProgressCode(const UserSaveModel& model);

/// A code's body ("el1.7.8c.1-8c.") followed by "." and its check.
std::string SealProgressCode(std::string_view body);

/// The save document a code holds, or why it is refused: not a code, a code of a newer format,
/// a check that does not match (a character changed or missing), or a value out of its range,
/// each said in words for the player.
std::expected<UserSaveModel, std::string> ReadProgressCode(std::string_view code);

}  // namespace exitlane
