#pragma once
// The items of the challenges panel, one per look of a challenge. Each sits on the root of its
// item template, with its texts and button set up in the template; the panel writes the numbers
// and wires the button.

#include "platform/component.h"
#include "platform/handle.h"

namespace el {
class Button;
class Text;
}  // namespace el

namespace exitlane {

/// A challenge not yet opened: it shows the ordinary level whose win opens it.
class ChallengeReachItem : public el::Component {
public:
    el::Handle<el::Text> _LvlNumber;

    void InitChallange(int levelNumber);
};

/// An opened challenge still to be unlocked with coins.
class ChallengeLockItem : public el::Component {
public:
    el::Handle<el::Text> _LvlNumber;
    el::Handle<el::Text> _coinForUnlock;
    el::Handle<el::Button> unlockBtn;

    void InitChallange(int levelNumber, int coinForUnlock);
};

/// An unlocked challenge not yet won: it shows its coin reward and plays it.
class ChallengeUnLockItem : public el::Component {
public:
    el::Handle<el::Text> _LvlNumber;
    el::Handle<el::Text> _coinReward;
    el::Handle<el::Button> playBtn;

    void InitChallange(int levelNumber, int coinReward);
};

/// A won challenge: it shows the moves that were left and plays it again.
class ChallengeSuccessItem : public el::Component {
public:
    el::Handle<el::Text> _LvlNumber;
    el::Handle<el::Text> _countMovesLeft;
    el::Handle<el::Button> playBtn;

    void InitChallange(int levelNumber, int countLeftMoves);
};

/// A lost challenge's look, kept with the item templates; the panel shows none.
class ChallengeFailItem : public el::Component {
public:
    el::Handle<el::Text> _LvlNumber;
    el::Handle<el::Text> _rewardInfo;
    el::Handle<el::Button> _playBtn;
};

}  // namespace exitlane
