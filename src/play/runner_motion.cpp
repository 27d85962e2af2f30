/*
 * Each frame moves the figure forward and, while the button is held, sets its sideways place from
 * the drag since the press; nothing moves until the game manager reports the game started.
 */
#include "play/runner_motion.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace exitlane {

void RunnerMotion::Start() {
    _middle = transform().position().x;
    _camera = el::Camera::main(scene());
    if (_camera)
        _cameraOffset = _camera->transform().position() - transform().position();
}

void RunnerMotion::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->isGameStarted)
        return;
    el::Vec3 place = transform().position();
    const el::Input& input = scene().input();
    if (input.GetMouseButtonDown(0)) {
        _pressX = input.mousePosition().x;
        // Drags are measured from the place at the press, so a new press does not make the figure
        // jump.
        _startX = place.x;
    } else if (input.GetMouseButton(0)) {
        // A drag over a quarter of the screen gives 0.25 * 12 = 3 units by default; started 2
        // right of the middle, that makes 5, clamped to 4.
        float drag = (input.mousePosition().x - _pressX) / float(input.screenWidth());
        place.x = std::clamp(_startX + drag * steering, _middle - halfWidth, _middle + halfWidth);
    }
    place.z += speed * scene().time().deltaTime();
    transform().SetPosition(place);
    if (_camera)
        _camera->transform().SetPosition(place + _cameraOffset);
}

}  // namespace exitlane
