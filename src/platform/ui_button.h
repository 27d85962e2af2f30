#pragma once
// Buttons: a pointer-clickable interface object with click listeners.

#include <functional>
#include <vector>

#include "platform/component.h"

namespace el {

/// The click listeners of a button. Listeners configured with the scene are persistent: the ones
/// added by code can all be removed at once without touching them. A click calls the persistent
/// listeners first, then the code-added ones, each in the order added.
class ButtonClickedEvent {
public:
    using Listener = std::function<void()>;
    using Token = int;

    /// Adds a listener from code; the token removes it again.
    Token AddListener(Listener listener);
    void RemoveListener(Token token);
    /// Removes every listener added by code; the persistent ones stay.
    void RemoveAllListeners();
    /// Adds a listener configured with the scene; it is never removed.
    void AddPersistentListener(Listener listener);

    /// Calls the listeners; a listener may add or remove listeners, which counts from the next
    /// call.
    void Invoke();
    /// Listeners added by code and still in place.
    int listenerCount() const;
    int persistentListenerCount() const { return static_cast<int>(_persistent.size()); }

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    std::vector<Listener> _persistent;
    std::vector<Entry> _listeners;
    Token _next = 1;
};

/// Makes its object's rectangle clickable: a press and a release over the same button, the
/// topmost one under the pointer, call `onClick`. A button that is not `interactable` (or sits
/// under a canvas group that is not) is drawn dimmed, still takes the pointer from what lies
/// beneath it, and does not click.
class Button : public Component {
public:
    bool interactable = true;
    ButtonClickedEvent onClick;

    /// Interactable, enabled, and no canvas group above it switches interaction off.
    bool IsInteractable() const;
    /// The pointer went down on it and is still held over it.
    bool isPressed() const { return _pressed; }
    /// How far the dimmed look has faded in, 0..1: it follows `interactable` over 0.1 s where the
    /// interface is drawn, and stays 0 headless.
    float dim() const { return _dim; }

private:
    friend class UiEvents;
    bool _pressed = false;
    float _dim = 0;
    bool _lookShown = false;
};

}  // namespace el
