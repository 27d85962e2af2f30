/*
 * Makes CLI11 validators for option text: each parses it with std::from_chars and accepts it, by
 * returning an empty string, only if the parse used every character and the value is in range.
 */
#include "option_checks.h"

#include <charconv>
#include <cstdint>

namespace exitlane {

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // No sign is read for an unsigned type, so "-1" fails; 2^64 sets an out-of-range
            // error, and "12x" stops short of the end.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
                return "";
            return "must be a whole number from 0 to 18446744073709551615";
        },
        "0 to 2^64-1");
}

CLI::Validator Chance() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // A parsed "nan" is refused because both of its comparisons are false.
            if (ec == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 1)
                return "";
            return "must be a number from 0 to 1";
        },
        "0 to 1");
}

}  // namespace exitlane
