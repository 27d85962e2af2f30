#pragma once

#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace exitlane {

/// Base of the game's one-instance managers. It keeps one registered instance per manager type,
/// gives every other part of the game access to it through `Instance()`, removes the scene object
/// of a second copy, and can mark the registered instance to survive scene loads. A level change
/// reloads the scene, so a surviving manager meets the fresh scene's copy, which removes itself;
/// a copy that meets a registered instance due to be destroyed takes its place instead.
template <class T>
class Singleton : public el::Component {
public:
    /// Set per scene object: the registered instance survives scene loads.
    bool dontDestroyOnLoad = false;

    /// The registered instance; while none is registered, searches the scene for an active T on
    /// every call. nullptr when there is none.
    static T* Instance() {
        if (!_instance) {
            if (el::Scene* scene = el::Scene::Active())
                _instance = scene->FindObjectOfType<T>();
        }
        return _instance.Get();
    }

protected:
    /// Registers this component, or removes its whole scene object when another instance is
    /// registered. An instance whose object is already on its way out counts as none: a level
    /// built while the one it replaces still stands keeps its own managers. Managers that extend
    /// the creation step call this first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance || _instance->gameObject().IsDestroying()) {
            _instance = self;
            if (dontDestroyOnLoad)
                scene().DontDestroyOnLoad(gameObject());
        } else if (_instance.Get() != self) {
            scene().Destroy(gameObject());
        }
        // Otherwise an Instance() call found this component before its creation step: it stays
        // registered, without the survive mark.
    }

private:
    static inline el::Handle<T> _instance;
};

}  // namespace exitlane
