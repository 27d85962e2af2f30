#pragma once

#include <string>
#include <string_view>

namespace exitlane {

/// Text helpers for analytics names.
struct StringUtils {
    /// The first `maxLength` characters of `value` (counted as 16-bit text units, as the analytics
    /// service counts them), or `value` itself when it is not longer. A character that would cross
    /// the limit is left out whole, so the result is always valid UTF-8.
    static std::string Truncate(std::string_view value, int maxLength);
};

}  // namespace exitlane
