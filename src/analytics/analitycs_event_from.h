#pragma once

#include <string_view>

namespace exitlane {

/// Why a level started: passed by name with the game manager's start event.
enum class AnalitycsEventFrom {
    restart = 0,
    login_game = 1,
    next_level = 2,
    skip = 3,
};

/// The enumerator's identifier: "restart", "login_game", "next_level" or "skip".
constexpr std::string_view Name(AnalitycsEventFrom from) {
    switch (from) {
        case AnalitycsEventFrom::restart:
            return "restart";
        case AnalitycsEventFrom::login_game:
            return "login_game";
        case AnalitycsEventFrom::next_level:
            return "next_level";
        case AnalitycsEventFrom::skip:
            return "skip";
    }
    return "";
}

}  // namespace exitlane
