/*
 * Moves the figure each frame during play: sideways from the drag, forward by speed and time, then
 * through the finish check, and last the camera by its fixed offset. Start records what the frames
 * rely on: the track's middle, the camera's offset and the finish.
 */
#include "play/runner_motion.h"

#include <algorithm>
#include <cmath>

#include "flow/game_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace exitlane {

void RunnerMotion::Start() {
    _middle = transform().position().x;
    _camera = el::Camera::main(scene());
    if (_camera)
        _cameraOffset = _camera->transform().position() - transform().position();
    // Searching from the figure's own root keeps the finish of another level in the scene from
    // being taken.
    for (el::BoxCollider* collider : gameObject().root().GetComponentsInChildren<el::BoxCollider>())
        if (collider->isTrigger() && collider->gameObject().CompareTag("Finish"))
            _finish = collider;
}

el::Vec3 RunnerMotion::StopAtFinish(el::Vec3 from, el::Vec3 next) const {
    if (!_finish)
        return next;
    const el::Transform& finish = _finish->transform();
    float line = finish.TransformPoint(_finish->center).z;
    if (from.z > line || next.z <= line)
        return next;
    el::Vec3 onLine{next.x, next.y, line};
    // Measured in the finish's own space, so a turned finish works too; passing beside it does not
    // stop the figure.
    el::Vec3 local = finish.InverseTransformPoint(onLine) - _finish->center;
    bool inside =
        std::fabs(local.x) <= _finish->size.x / 2 && std::fabs(local.z) <= _finish->size.z / 2;
    return inside ? onLine : next;
}

void RunnerMotion::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->isGameStarted)
        return;
    const el::Vec3 from = transform().position();
    el::Vec3 place = from;
    const el::Input& input = scene().input();
    if (input.GetMouseButtonDown(0)) {
        _pressX = input.mousePosition().x;
        _startX = place.x;
    } else if (input.GetMouseButton(0)) {
        float drag = (input.mousePosition().x - _pressX) / float(input.screenWidth());
        // The drag counts from the press, not from the last frame: a quarter of the screen at
        // steering 12 shifts the figure 3 units from where it stood, at most `halfWidth` from the
        // middle.
        place.x = std::clamp(_startX + drag * steering, _middle - halfWidth, _middle + halfWidth);
    }
    place.z += speed * scene().time().deltaTime();
    place = StopAtFinish(from, place);
    transform().SetPosition(place);
    if (_camera)
        _camera->transform().SetPosition(place + _cameraOffset);
}

}  // namespace exitlane
