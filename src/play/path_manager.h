#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/handle.h"

namespace el {
class GameObject;
}

namespace exitlane {

class Point;

/// The level's road: its waypoints in road order, numbered 0 to n-1, from the one nearest the lot
/// to the one at or beyond the exit. A car that enters the road at a waypoint asks for the rest of
/// the road from there on.
class PathManager : public el::Component {
public:
    /// The waypoints in road order, collected when the component is created.
    std::vector<Point*> path;

    /// Numbers the waypoints by their place in `path`.
    void LoadPath();
    /// A new list of the waypoints from `index` to the last one; empty past the end.
    std::vector<el::Handle<el::GameObject>> GeneratePath(int index) const;

protected:
    void Awake() override;
};

}  // namespace exitlane
