/*
 * Links a component to its object, scene and coroutines, and turns a change of its active state
 * into a single OnEnable or OnDisable call.
 */
#include "platform/component.h"

#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace el {

Component::~Component() {
    // Without an object there is no scene through which to reach the routines.
    if (_gameObject)
        scene().engine().routines().StopAll(*this);
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

Scene& Component::scene() const {
    return _gameObject->scene();
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    RefreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroying && _gameObject->activeInHierarchy();
}

void Component::StartCoroutine(Routine routine) {
    scene().engine().routines().Start(*this, std::move(routine));
}

void Component::StopAllCoroutines() {
    scene().engine().routines().StopAll(*this);
}

void Component::RefreshEnabledState() {
    // Until the component is awoken this stays false, which holds OnEnable back.
    bool now = _awoken && isActiveAndEnabled();
    if (now == _activeAndEnabled)
        return;
    // Stored before the hook runs, so a refresh from inside it sees the new state and does not
    // call it again.
    _activeAndEnabled = now;
    if (now)
        OnEnable();
    else
        OnDisable();
}

}  // namespace el
