/*
 * Starts the closing tweens together and switches the menu object off after the longest: tweens of
 * 0.2 and 0.5 give a wait of 0.5.
 */
#include "ui/menu_animation.h"

#include <algorithm>

#include "platform/game_object.h"
#include "ui/tween_ui.h"

namespace exitlane {

void MenuAnimation::SetDisableGameobject() {
    float duration = 0;
    for (const el::Handle<TweenUI>& element : _objectToAnimate) {
        if (!element)
            continue;
        element->HandleOnDisable();
        duration = std::max(duration, element->GetTweenDuraionOnDisable());
    }
    if (gameObject().activeInHierarchy())
        StartCoroutine(DisableGameobjectRoutine(gameObject(), duration));
}

el::Routine MenuAnimation::DisableGameobjectRoutine(el::Handle<el::GameObject> go, float duration) {
    co_await el::Wait{duration};
    // Tested after the wait, since the object may have been destroyed in the meantime.
    if (go)
        go->SetActive(false);
}

}  // namespace exitlane
