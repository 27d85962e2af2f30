#pragma once

#include <string>
#include <vector>

namespace exitlane::puzzle {

/// One parking level of the catalogue on the difficulty curve.
struct CurvePoint {
    /// The level's human number: its place in the catalogue, counting the other levels too.
    int level = 0;
    /// The predicted share of failed attempts, 0 to 1.
    double failShare = 0;
    /// The lot's size and the side its exit leaves by, as one word: two levels in a row must
    /// differ in it.
    std::string shape;
};

/// Checks the catalogue's difficulty curve and says, one line each, where it breaks a rule:
/// every tenth level is the hardest of its ten and the level after it is easier; from level 11
/// on, no other level is both more than twice as hard as the median of the ten parking levels
/// before it and more than 10 points above it; no two levels in a row have the same shape; and
/// challenge n (from 1, `challenges[n - 1]` its fail share) is harder than level 10 x n.
/// `levels` lists the parking levels in catalogue order; the catalogue's other levels are left
/// out of it.
std::vector<std::string> CurveFaults(const std::vector<CurvePoint>& levels,
                                     const std::vector<double>& challenges);

}  // namespace exitlane::puzzle
