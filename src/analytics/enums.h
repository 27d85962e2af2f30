#pragma once
// The analytics enumerations. Wherever an enumerator reaches analytics it is sent as its
// identifier, exactly as spelled here (`Name`).

#include <string_view>

namespace exitlane {

/// Parameter names of level events; `time_spent` is never sent.
enum class AnalitycsEventParamKey {
    mode = 0,
    from = 1,
    time_spent = 2,
};

/// The kinds of level events.
enum class AnalitycsEventName {
    level_start = 0,
    level_passed = 1,
    level_failed = 2,
};

/// User property names; `last_scenarios` is never set.
enum class AnalitycsUserProperty {
    total_coin = 0,
    last_level = 1,
    last_scenarios = 2,
};

constexpr std::string_view Name(AnalitycsEventParamKey key) {
    switch (key) {
        case AnalitycsEventParamKey::mode:
            return "mode";
        case AnalitycsEventParamKey::from:
            return "from";
        case AnalitycsEventParamKey::time_spent:
            return "time_spent";
    }
    return "";
}

constexpr std::string_view Name(AnalitycsEventName name) {
    switch (name) {
        case AnalitycsEventName::level_start:
            return "level_start";
        case AnalitycsEventName::level_passed:
            return "level_passed";
        case AnalitycsEventName::level_failed:
            return "level_failed";
    }
    return "";
}

constexpr std::string_view Name(AnalitycsUserProperty property) {
    switch (property) {
        case AnalitycsUserProperty::total_coin:
            return "total_coin";
        case AnalitycsUserProperty::last_level:
            return "last_level";
        case AnalitycsUserProperty::last_scenarios:
            return "last_scenarios";
    }
    return "";
}

}  // namespace exitlane
