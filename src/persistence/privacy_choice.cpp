/*
 * Keeps the player's answer in the preference store and reads it afresh on each call, with no copy
 * in memory. Agreed rests on Decided, so an agreement to another version of the text counts as no.
 */
#include "persistence/privacy_choice.h"

#include <string_view>

#include "platform/prefs.h"

namespace exitlane {

namespace {

constexpr std::string_view kChoiceKey = "privacy_choice";
constexpr std::string_view kVersionKey = "privacy_text_version";
constexpr std::string_view kAgeKey = "privacy_age_band";

}  // namespace

bool PrivacyChoice::Decided() {
    el::PreferenceStore& prefs = el::Prefs();
    return prefs.HasKey(kChoiceKey) && prefs.GetInt(kVersionKey, 0) == kTextVersion;
}

bool PrivacyChoice::Agreed() {
    return Decided() && el::Prefs().GetInt(kChoiceKey, 0) == 1;
}

void PrivacyChoice::Record(AgeBand age, bool agreed) {
    // Both are taken before the writes below, which would make Decided true and replace the old
    // answer.
    bool wasDecided = Decided();
    bool before = Agreed();
    bool now = agreed && age == AgeBand::Over13;
    el::PreferenceStore& prefs = el::Prefs();
    prefs.SetInt(kAgeKey, static_cast<int>(age));
    prefs.SetInt(kVersionKey, kTextVersion);
    prefs.SetInt(kChoiceKey, now ? 1 : 0);
    // A first answer of no is raised too, although `before` and `now` are then both false.
    if (now != before || !wasDecided)
        OnChanged.Raise(now);
}

}  // namespace exitlane
