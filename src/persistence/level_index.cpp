#include "persistence/level_index.h"

#include <algorithm>

namespace exitlane {

int IndexByHumanNumber(int humanNumber, int count) {
    if (count <= 0 || humanNumber <= 1)
        return 0;
    if (humanNumber <= count)
        return humanNumber - 1;
    // 1 + ((n - 1) mod count) lands one past the end for n = 2*count, 3*count, ...: those play
    // the last level of the cycle again.
    return std::min(1 + (humanNumber - 1) % count, count - 1);
}

int LivesOfLevel(int humanNumber, bool isChallenge) {
    if (isChallenge)
        return 5;
    if (humanNumber < 16)
        return 3;
    return humanNumber <= 30 ? 4 : 5;
}

}  // namespace exitlane
