#pragma once
// Scene objects: a name, a tag, a transform, components and child objects.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/transform.h"

namespace el {

class Scene;

/// A scene object. It owns its components and its children; everything else refers to it through
/// a Handle. It is active in the hierarchy when it and all its ancestors are active; components get
/// their creation, enable and disable steps as that state changes. Objects are made through the
/// scene (`Scene::CreateObject`, `Scene::Instantiate`) and destroyed through it, at the end of the
/// frame.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;

    Scene& scene() const { return _scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    /// Destruction of this object has been asked for and takes effect at the end of the frame.
    bool IsDestroying() const { return _destroying; }

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    /// Moves the object under another parent (nullptr: the scene root), keeping its world position
    /// and rotation.
    void SetParent(GameObject* newParent);
    /// The topmost ancestor (the object itself when it has no parent).
    GameObject& root();

    /// Adds a component; its creation step runs at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->_moments = Component::MomentsOf<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }

    /// The first T on this object or its descendants, depth-first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    /// Every T on this object and its descendants, depth-first in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    /// The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void ActivationChanged(bool nowActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (auto& child : _children)
            child->CollectInChildren(out, includeInactive);
    }

    Scene& _scene;
    Transform _transform{*this};
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroying = false;
    bool _survivesLoads = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace el
