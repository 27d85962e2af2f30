/*
 * Walks the parking levels once, then the challenges, adding one readable line per broken rule; an
 * empty result means no fault was found. Peaks and neighbours are looked up by level number
 * through a map, so numbers absent from the list are skipped, while the median takes the ten
 * preceding list entries whatever their numbers.
 */
#include "puzzle/difficulty_curve.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace exitlane::puzzle {

namespace {

// Sorts its own copy, so the caller's order stays. `values` must not be empty, or n / 2 - 1 wraps
// round; of ten values it averages sorted entries 4 and 5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

std::string Level(int number) {
    return "level " + std::to_string(number);
}

}  // namespace

std::vector<std::string> CurveFaults(const std::vector<CurvePoint>& levels,
                                     const std::vector<double>& challenges) {
    std::vector<std::string> faults;
    std::map<int, const CurvePoint*> byNumber;
    for (const CurvePoint& point : levels)
        byNumber[point.level] = &point;
    for (size_t i = 0; i < levels.size(); ++i) {
        const CurvePoint& point = levels[i];
        bool peak = point.level % 10 == 0;
        // Level 20 is held against 11 to 19, and a tie is a fault too.
        if (peak)
            for (int before = point.level - 9; before < point.level; ++before)
                if (auto other = byNumber.find(before);
                    other != byNumber.end() && other->second->failShare >= point.failShare)
                    faults.push_back(Level(point.level) + " (" + Percent(point.failShare) +
                                     ") is no peak: " + Level(before) + " fails " +
                                     Percent(other->second->failShare));
        // Looked up by number, not as levels[i - 1], so levels with another kind between them are
        // not compared.
        if (auto last = byNumber.find(point.level - 1); last != byNumber.end()) {
            if (last->first % 10 == 0 && point.failShare >= last->second->failShare)
                faults.push_back(Level(point.level) + " (" + Percent(point.failShare) +
                                 ") is not easier than the peak before it");
            if (last->second->shape == point.shape)
                faults.push_back(Level(last->first) + " and " + Level(point.level) + " are both " +
                                 point.shape);
        }
        // Level 11 can sit at an index below 10 when numbers are left out; i - 10 would then wrap
        // round.
        if (peak || point.level < 11 || i < 10)
            continue;
        std::vector<double> before;
        for (size_t k = i - 10; k < i; ++k)
            before.push_back(levels[k].failShare);
        double median = Median(before);
        // Both limits must be passed: with a median of 4%, 12% is over double but only 8 points
        // up, so it passes.
        if (point.failShare > 2 * median && point.failShare > median + 0.10)
            faults.push_back(Level(point.level) + " (" + Percent(point.failShare) +
                             ") is a wall: the ten before it fail " + Percent(median));
    }
    for (size_t n = 1; n <= challenges.size(); ++n)
        if (auto opener = byNumber.find(int(10 * n));
            opener != byNumber.end() && challenges[n - 1] <= opener->second->failShare)
            faults.push_back("challenge " + std::to_string(n) + " (" + Percent(challenges[n - 1]) +
                             ") is not harder than " + Level(int(10 * n)) + " (" +
                             Percent(opener->second->failShare) + ")");
    return faults;
}

}  // namespace exitlane::puzzle
