#include "analytics/string_utils.h"

namespace exitlane {

namespace {

/// The length in bytes of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

std::string StringUtils::Truncate(std::string_view value, int maxLength) {
    size_t units = 0, at = 0;
    while (at < value.size()) {
        size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(value[at])), value.size() - at);
        size_t width = length == 4 ? 2 : 1;  // beyond the 16-bit plane: a surrogate pair
        if (maxLength < 0 || units + width > static_cast<size_t>(maxLength))
            return std::string(value.substr(0, at));
        units += width;
        at += length;
    }
    return std::string(value);
}

}  // namespace exitlane
