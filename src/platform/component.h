#pragma once
// Components: the pieces of behaviour on scene objects, called by the engine at fixed moments.

#include "platform/handle.h"
#include "platform/routine.h"

namespace el {

class GameObject;
class Transform;
class Scene;
class BoxCollider;
struct Collision;

/// Base of every component. The engine calls the moments below; within one frame the order is:
/// physics steps (`FixedUpdate` before each), the contact callbacks of those steps, `Start` of new
/// components, `Update`, timed routines and tweens, rendering and `OnGUI`, then end-of-frame
/// destruction. `Awake` runs once, when the component is created on an active object or when its
/// object first becomes active; `OnEnable`/`OnDisable` whenever it starts or stops being active
/// and enabled.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs a timed routine owned by this component: it runs at once up to its first wait and ends
    /// when the component is destroyed.
    void StartCoroutine(Routine routine);
    /// Ends every routine this component owns.
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(BoxCollider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class Physics;

    void RefreshEnabledState();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _activeAndEnabled = false;  // last state reported through OnEnable/OnDisable
    bool _destroying = false;
};

}  // namespace el
