#pragma once

#include <optional>

#include "platform/event.h"

namespace exitlane {

/// The player's answer to the agreement card: whether the game may record analytics, attribution
/// lines and crash reports, and ask the ad network for personalised advertisements. Until the
/// player agrees to the card's current text, the answer is no. The answer lives in preference keys
/// of its own ("privacy_choice": 1 agreed, 0 declined; "privacy_text_version"; "privacy_age_band":
/// 0 under 13, 1 13 and over), apart from the save document, so no progress code carries it.
class PrivacyChoice {
public:
    /// The version of the card's text; raising it asks every player again.
    static constexpr int kTextVersion = 1;

    enum class AgeBand { Under13 = 0, Over13 = 1 };

    /// True when the player has answered the card's current text.
    static bool Decided();
    /// True when the player has agreed to the card's current text.
    static bool Agreed();
    /// Stores the answer and raises `OnChanged` when it is the first or differs from the one in
    /// force. Under 13 is always stored as declined.
    static void Record(AgeBand age, bool agreed);

    /// Raised with the new answer in force after a change.
    static inline el::Event<bool> OnChanged;
};

}  // namespace exitlane
