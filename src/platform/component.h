#pragma once
// Components: the pieces of behaviour on scene objects, called by the engine at fixed moments.

#include <type_traits>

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

    /// The moments called every frame, which a component's class may leave to this one, where they
    /// do nothing: the frame's passes skip a component at the moments its class leaves.
    enum Moment : unsigned char { kFixedUpdate = 1, kUpdate = 2, kOnGUI = 4 };
    /// The per-frame moments T (or a class between it and this one) has of its own.
    template <class T>
    static constexpr unsigned char MomentsOf();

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
    unsigned char _moments = kFixedUpdate | kUpdate | kOnGUI;  // set by GameObject::AddComponent
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _activeAndEnabled = false;  // last state reported through OnEnable/OnDisable
    bool _destroying = false;
};

namespace detail {
// A class of T's own, from which T's protected moments may be named (so no component's class is
// final): a moment a class declares is a member of that class, so a moment left to Component is a
// member of Component.
template <class T>
struct MomentProbe : T {
    template <class Member>
    static constexpr unsigned char Own(Member, Component::Moment moment) {
        return std::is_same_v<Member, void (Component::*)()> ? 0 : moment;
    }
    static constexpr unsigned char value = Own(&MomentProbe::FixedUpdate, Component::kFixedUpdate) |
                                           Own(&MomentProbe::Update, Component::kUpdate) |
                                           Own(&MomentProbe::OnGUI, Component::kOnGUI);
};
}  // namespace detail

template <class T>
constexpr unsigned char Component::MomentsOf() {
    return detail::MomentProbe<T>::value;
}

}  // namespace el
