#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/scenario.h"
#include "play/hint.h"
#include "puzzle/lot.h"
#include "puzzle/random.h"

namespace exitlane {

class Car;
class PlayerControl;

/// How one attempt at a level went.
struct BotRun {
    /// The level's human number.
    int level = 0;
    bool challenge = false;
    int swipes = 0;
    /// Game seconds from the start button to the level's end.
    double seconds = 0;
    bool won = false;
};

/// Plays the game headless through its real input, as a player would: it presses start on the
/// level's menu, swipes the cars the solver picks from where they really stand (on a runner
/// level it steers the figure round what is in its way instead), and moves on
/// from the level's end menu, closing the advertisements on the way. Following hints, it presses
/// the hint button before every swipe instead and swipes the car and sense the hint shows, paying
/// in coins or, once they run out, by watching the rewarded advertisement. With a chance of
/// mistakes it sometimes swipes a car into another on purpose, so crashes cost lives and levels are
/// lost and restarted. Challenges it reaches through the challenges panel, unlocking them with
/// coins and taking a won one's reward twice, the second time for a rewarded advertisement; their
/// mistakes are drawn apart from the ordinary levels', so that the ordinary levels of a seed play
/// the same whether or not challenges come between them.
class LevelBot {
public:
    /// `mistakes` is the chance, 0 to 1, that a swipe is a wrong one; with `hints` the moves of
    /// the ordinary levels come from the hint button rather than the bot's own solver.
    LevelBot(el::Scenario& scenario, std::uint64_t seed, double mistakes, bool hints = false);

    /// Puts the session on ordinary level `level` and builds it, with play on.
    void GoToLevel(int level);
    /// Plays the session's current level once, from its menu to its end.
    BotRun PlayLevel();
    /// From the end of `run`: the next level after a win; after a loss the same level (or
    /// challenge), started again or, half the time, played on with lives refilled by the rewarded
    /// advertisement.
    void MoveOn(const BotRun& run);
    /// From the main menu of an ordinary level, through the challenges panel: unlocks challenge
    /// `number` with coins when it is still locked and plays it, which leaves the session on the
    /// challenge with its start menu up. False, back on the main menu, when the panel offers no
    /// such challenge to play or the coins do not reach its price.
    bool OpenChallenge(int number);
    /// From the end of a challenge, won or lost, back through the challenges panel to the
    /// ordinary level after the last one won. A won challenge's reward is taken once more with
    /// the rewarded advertisement: each challenge costs 100 coins more than the one before, and
    /// from the 27th on ten levels and a challenge no longer pay for the next without it.
    void LeaveChallenge();
    /// Game seconds since the engine started.
    double Now() const;

private:
    void Wait(double seconds);
    /// Steps the game, closing advertisements, until `done` holds or `seconds` have passed;
    /// answers `done`.
    bool WaitUntil(const std::function<bool()>& done, double seconds);
    /// Clicks `button` ("Menu/field") once it is on screen and takes presses, within `seconds`.
    bool Press(const std::string& button, double seconds);
    /// The mistakes' chances of the level being played: the challenges have their own.
    puzzle::Random& Chances();
    /// Whether a full-screen advertisement covers the game; closes it once it can be closed.
    bool AdInTheWay();
    /// Waits for the level's menu and presses its start button; false when play never starts.
    bool Start();
    /// One swipe, the solver's (or the hint's) or a mistake; false when no car can be swiped yet.
    bool SwipeOnce(int& swipes);
    /// Presses the hint button and waits for the hint, through the rewarded advertisement when
    /// the coins are short. None when the press brought none (no advertisement was ready, or
    /// `stuck`: the button says no car can leave).
    std::optional<Hint::Shown> AskHint(bool& stuck);
    /// Runs a runner level: holds a finger down and steers the figure round what is ahead of it.
    void Run(PlayerControl& player);
    /// Waits until the swiped car has left or every car has come to rest.
    void Settle(const Car& car);
    /// Whether a car of the level is moving along its lane.
    bool AnyCarMoving() const;
    /// No car is moving along its lane and one is parked.
    bool ReadyToSwipe() const;

    el::Scenario& _scenario;
    puzzle::Random _random;
    puzzle::Random _challengeRandom;
    double _mistakes;
    bool _hints;
    /// The cars of the level being played, and its walls and road, taken when it starts.
    std::vector<el::Handle<Car>> _cars;
    puzzle::Lot _ground;
};

}  // namespace exitlane
