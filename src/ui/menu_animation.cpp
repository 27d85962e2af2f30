/*
 * Closing starts the elements' tweens and a coroutine that hides the menu after the longest;
 * _disabling marks that wait, so it can be called off.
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
        // With closings of 0.2 s and 0.5 s the menu stays up for 0.5 s.
        duration = std::max(duration, element->GetTweenDuraionOnDisable());
    }
    if (gameObject().activeInHierarchy()) {
        _disabling = true;
        StartCoroutine(DisableGameobjectRoutine(gameObject(), duration));
    }
}

void MenuAnimation::StopDisabling() {
    if (!_disabling)
        return;
    _disabling = false;
    // Ends the pending wait, which would otherwise hide the menu after it was shown again.
    StopAllCoroutines();
    for (const el::Handle<TweenUI>& element : _objectToAnimate)
        if (element)
            element->StopOnDisable();
    gameObject().SetActive(false);
}

el::Routine MenuAnimation::DisableGameobjectRoutine(el::Handle<el::GameObject> go, float duration) {
    co_await el::Wait{duration};
    _disabling = false;
    if (go)
        go->SetActive(false);
}

}  // namespace exitlane
