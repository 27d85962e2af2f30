/*
 * Collects the child waypoints on creation, writes each one's list position back into it, and
 * hands out the tail of that list on request.
 */
#include "play/path_manager.h"

#include "platform/game_object.h"
#include "play/point.h"

namespace exitlane {

void PathManager::Awake() {
    path = gameObject().GetComponentsInChildren<Point>();
    LoadPath();
}

void PathManager::LoadPath() {
    for (int i = 0; i < static_cast<int>(path.size()); ++i)
        path[i]->SetIndex(i);
}

std::vector<el::Handle<el::GameObject>> PathManager::GeneratePath(int index) const {
    std::vector<el::Handle<el::GameObject>> out;
    // A negative index counts as 0; with five waypoints, index 3 yields waypoints 3 and 4.
    for (int i = index < 0 ? 0 : index; i < static_cast<int>(path.size()); ++i)
        out.emplace_back(&path[i]->gameObject());
    return out;
}

}  // namespace exitlane
