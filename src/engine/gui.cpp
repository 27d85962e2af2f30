/*
 * Passes a button request to the active scene's GUI, answering false when no scene is active.
 */
#include "platform/gui.h"

#include "engine/engine.h"

namespace el::gui {

bool Button(Rect rect, std::string_view label) {
    Scene* scene = Scene::Active();
    return scene && scene->engine().ui().gui().Button(rect, label);
}

}  // namespace el::gui
