#pragma once
// The one rule that turns a level's human number into a catalogue index, and the catalogue's
// answer for the ordinary levels. The session's records know both numbers; the level catalogue
// knows how many levels each list holds.

namespace exitlane {

/// The catalogue index (0-based position in a list of `count` levels) of the 1-based human number
/// `humanNumber`. Up to `count` it is the human number minus one; beyond, the list starts over
/// without its first entry, which only human number 1 plays; human numbers 2 x count, 3 x count,
/// ... play the last entry but one, so that from a list of four on no entry is played twice in a
/// row. Always within the list.
int IndexByHumanNumber(int humanNumber, int count);

/// The catalogue index of ordinary level `humanNumber` in the scene's level catalogue. The level
/// catalogue defines it (flow/level_generator.cpp); a program without one defines its own.
int OrdinaryCatalogueIndex(int humanNumber);

/// The lives a level gives: 3 below level 16, 4 up to 30, 5 beyond and in every challenge.
int LivesOfLevel(int humanNumber, bool isChallenge);

}  // namespace exitlane
