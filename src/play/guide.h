#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace el {
class GameObject;
class RectTransform;
class Text;
}  // namespace el

namespace exitlane {

class Car;

/// Shows a new player what to do, each lesson once in the life of the game. On a lot, a finger
/// slides along the lane of a car that can leave, over and over, until the player's first swipe;
/// a player who has already won a level is past that lesson. On a runner's track the finger drags
/// from side to side under the figure until the player's first press. The first level with a
/// wall in a car's lane, and the first with a barrier, show one short line for a few seconds;
/// not on a level where the finger teaches, so that a new player meets one thing at a time. What
/// was seen is kept in preference keys of its own, apart from the save document.
class Guide : public el::Component {
public:
    /// Preference keys, 1 once the lesson was seen.
    static constexpr std::string_view kSwipeSeenKey = "guide_swipe_seen";
    static constexpr std::string_view kSteerSeenKey = "guide_steer_seen";
    static constexpr std::string_view kWallSeenKey = "guide_wall_seen";
    static constexpr std::string_view kBarrierSeenKey = "guide_barrier_seen";
    /// The lines for the wall and the barrier.
    static constexpr std::string_view kWallLine = "Walls send cars back";
    static constexpr std::string_view kBarrierLine = "The barrier lifts for each car";
    /// How long a line stays.
    static constexpr float kLineSeconds = 4;
    /// One stroke of the finger.
    static constexpr float kStrokeSeconds = 1.2f;

    /// The finger, on a canvas covering the screen, anchored at its bottom-left corner.
    el::Handle<el::RectTransform> finger;
    /// The line's pill; its label is `line`.
    el::Handle<el::GameObject> linePill;
    el::Handle<el::Text> line;

protected:
    void Update() override;

private:
    /// The finger's stroke this frame, from and to screen points; none hides it.
    std::optional<std::pair<el::Vec2, el::Vec2>> Stroke();
    std::optional<std::pair<el::Vec2, el::Vec2>> SwipeStroke();
    std::optional<std::pair<el::Vec2, el::Vec2>> SteerStroke();
    void ShowFinger(const std::optional<std::pair<el::Vec2, el::Vec2>>& stroke);
    void UpdateLine();
    /// Whether the lesson of `key` was seen; read from the preferences once a level.
    bool Seen(std::string_view key);
    void MarkSeen(std::string_view key);
    /// Whether a wall stands in some car's lane on this level, found once.
    bool WallInLane();

    /// The car the finger shows, and the sense of its swipe.
    el::Handle<Car> _car;
    int _sense = 1;
    double _lineUntil = -1;
    std::optional<bool> _wallInLane;
    std::map<std::string_view, bool> _seen;
    /// The finger showed on this level.
    bool _fingerShown = false;
};

}  // namespace exitlane
