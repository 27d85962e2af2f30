/*
 * Holds the click listeners of a button and decides whether the button may be used. Persistent
 * listeners run first, then the others in the order they were added.
 */
#include "platform/ui_button.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui_canvas_group.h"

namespace el {

ButtonClickedEvent::Token ButtonClickedEvent::AddListener(Listener listener) {
    Token token = _next++;
    _listeners.push_back({token, std::move(listener)});
    return token;
}

void ButtonClickedEvent::RemoveListener(Token token) {
    std::erase_if(_listeners, [&](const Entry& e) { return e.token == token; });
}

// Persistent listeners stay, and listenerCount does not count them.
void ButtonClickedEvent::RemoveAllListeners() {
    _listeners.clear();
}

void ButtonClickedEvent::AddPersistentListener(Listener listener) {
    _persistent.push_back(std::move(listener));
}

void ButtonClickedEvent::Invoke() {
    // Copies: a listener may rewire the button while it is being clicked.
    std::vector<Listener> calls = _persistent;
    for (const Entry& e : _listeners)
        calls.push_back(e.listener);
    // A listener removed by an earlier one still runs this time, since the copy holds it; one
    // added now waits for the next click.
    for (const Listener& call : calls)
        if (call)
            call();
}

int ButtonClickedEvent::listenerCount() const {
    return static_cast<int>(_listeners.size());
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled())
        return false;
    // The walk starts at the button's own object. One enabled, non-interactable group anywhere
    // above is enough to refuse; disabled groups are ignored.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable)
            return false;
    }
    return true;
}

}  // namespace el
