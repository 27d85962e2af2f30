#include "consent_option.h"

#include "persistence/privacy_choice.h"

namespace exitlane {

void AddConsentOption(CLI::App& command, std::string& consent) {
    command
        .add_option("--consent", consent,
                    "Start as a player who answered the agreement card: agree or decline")
        ->check(CLI::IsMember({"agree", "decline"}));
}

void ApplyConsentOption(const std::string& consent) {
    if (!consent.empty())
        PrivacyChoice::Record(PrivacyChoice::AgeBand::Over13, consent == "agree");
}

}  // namespace exitlane
