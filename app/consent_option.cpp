/*
 * Adds the `--consent` option to a command, limited at parsing to the two answers it offers.
 */
#include "consent_option.h"

namespace exitlane {

void AddConsentOption(CLI::App& command, std::string& consent) {
    command
        .add_option("--consent", consent,
                    "Start as a player who answered the agreement card: agree or decline")
        ->check(CLI::IsMember({"agree", "decline"}));
}

}  // namespace exitlane
