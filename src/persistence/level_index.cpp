#include "persistence/level_index.h"

namespace exitlane {

int IndexByHumanNumber(int humanNumber, int count) {
    if (count <= 0 || humanNumber <= 1)
        return 0;
    if (humanNumber <= count)
        return humanNumber - 1;
    int index = 1 + (humanNumber - 1) % count;
    if (index < count)
        return index;
    // 1 + ((n - 1) mod count) lands one past the end for n = 2*count, 3*count, ...: between the
    // last level (n - 1) and the second (n + 1) those play the last but one, so that no level
    // follows itself. Lists of two or three have too few levels to cycle through for that.
    return count > 2 ? count - 2 : count - 1;
}

int LivesOfLevel(int humanNumber, bool isChallenge) {
    if (isChallenge)
        return 5;
    if (humanNumber < 16)
        return 3;
    return humanNumber <= 30 ? 4 : 5;
}

}  // namespace exitlane
