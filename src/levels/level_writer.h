#pragma once

#include <string>

#include "levels/level_file.h"

namespace exitlane {

/// The text of a level file for `level`, in the format ParseLevel reads, keys in the format's
/// order and numbers rounded to four decimals.
std::string LevelText(const LevelFile& level);

}  // namespace exitlane
