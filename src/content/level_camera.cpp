/*
 * Copies a stored view onto the scene's main camera, position before aim, and does nothing when
 * there is none.
 */
#include "content/level_camera.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace exitlane {

void LevelCamera::Awake() {
    el::Camera* camera = el::Camera::main(scene());
    if (!camera)
        return;
    camera->fieldOfView = view.fov;
    camera->transform().SetPosition(view.position);
    camera->transform().LookAt(view.target);
}

}  // namespace exitlane
