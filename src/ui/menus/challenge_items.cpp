/*
 * Writes the numbers handed in by the caller into the text fields of a challenge item, skipping a
 * field that is not set.
 */
#include "ui/menus/challenge_items.h"

#include <string>

#include "platform/ui_text.h"

namespace exitlane {

namespace {

void Write(const el::Handle<el::Text>& text, int number) {
    if (text)
        text->text = std::to_string(number);
}

}  // namespace

// The caller passes the ordinary level to be won, not the challenge's own number: challenge 3
// shows 30.
void ChallengeReachItem::InitChallange(int levelNumber) {
    Write(_LvlNumber, levelNumber);
}

void ChallengeLockItem::InitChallange(int levelNumber, int coinForUnlock) {
    Write(_LvlNumber, levelNumber);
    Write(_coinForUnlock, coinForUnlock);
}

void ChallengeUnLockItem::InitChallange(int levelNumber, int coinReward) {
    Write(_LvlNumber, levelNumber);
    Write(_coinReward, coinReward);
}

void ChallengeSuccessItem::InitChallange(int levelNumber, int countLeftMoves) {
    Write(_LvlNumber, levelNumber);
    Write(_countMovesLeft, countLeftMoves);
}

}  // namespace exitlane
