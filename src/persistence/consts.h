#pragma once
// The two constants of the game's storage.

#include <string_view>

namespace exitlane {

struct Consts {
    /// Key in the preference store under which the save document is stored.
    static constexpr std::string_view SAVE_KEY_NAME = "ohAjhajCqn83869";
    /// Format of `LastSaveDate`: 12-hour clock (12 for midnight and noon), no AM/PM marker.
    static constexpr std::string_view TIME_FORMAT = "MM/dd/yyyy hh:mm:ss";
};

}  // namespace exitlane
