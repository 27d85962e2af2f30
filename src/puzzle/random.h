#pragma once

#include <cstdint>

namespace exitlane::puzzle {

/// A small random number generator (SplitMix64) whose sequence is the same on every platform,
/// so that a seed always gives the same level.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    /// A whole number from 0 to `count` - 1.
    int Below(int count) { return int(Next() % std::uint64_t(count)); }
    /// True with probability `p`.
    bool Chance(double p) { return double(Next() >> 11) * 0x1.0p-53 < p; }

private:
    std::uint64_t _state;
};

}  // namespace exitlane::puzzle
