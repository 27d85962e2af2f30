#pragma once
// The data root: the folder of the game's own files (levels/, later config/), read-only, found
// beside the running program. Not the data folder, which holds the player's data.
//
// An installed game is PREFIX/bin/exitlane with its files in PREFIX/share/exitlane. A build tree
// holds BUILD/share/exitlane, which the game (BUILD/exitlane) finds beside itself and the test
// and benchmark programs (BUILD/tests/..., BUILD/bench/...) one folder up. No path of the sources
// is compiled in.

#include <filesystem>

namespace el {

/// The data root of the running program, found through /proc/self/exe; empty when there is
/// none, with an error in the log naming the places looked at.
std::filesystem::path FindDataRoot();

/// The data root of the program `executable`: DIR/../share/exitlane, else DIR/share/exitlane,
/// where DIR is the program's folder; the first that is a folder. Empty when neither is, with an
/// error in the log.
std::filesystem::path FindDataRoot(const std::filesystem::path& executable);

}  // namespace el
