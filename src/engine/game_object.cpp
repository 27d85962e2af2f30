/*
 * Keeps a tree of objects in which each parent owns its children and components, and tells the
 * components when their effective activity changes. An object is active only while its own flag
 * and the flags of its ancestors are all set, so the methods that switch, move or extend an object
 * work out that combined state and notify from there. Changes to flags, tags and components are
 * also reported to the scene.
 */
#include "platform/game_object.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace el {

GameObject::GameObject(Scene& scene, std::string name) : name(std::move(name)), _scene(scene) {}

GameObject::~GameObject() {
    // Children first, then components, each in reverse order of creation.
    while (!_children.empty())
        _children.pop_back();
    while (!_components.empty())
        _components.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf)
            return false;
    return true;
}

void GameObject::SetTag(std::string tag) {
    _tag = std::move(tag);
    _scene.StructureChanged();  // the scene's searches by tag are answered afresh
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf)
        return;
    // Under an inactive parent the flag changes but the effective state does not, so nobody below
    // is notified.
    bool parentActive = !_parent || _parent->activeInHierarchy();
    _activeSelf = active;
    _scene.StructureChanged();
    if (parentActive)
        ActivationChanged(active);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return *o;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == _parent)
        return;
    // Meeting this object on the way up from the new parent would close a loop, and the walks in
    // activeInHierarchy and root would never end.
    for (const GameObject* o = newParent; o; o = o->_parent)
        if (o == this) {
            log::Error("Object \"{}\" cannot be moved under itself or its own child", name);
            return;
        }
    if (newParent && &newParent->_scene != &_scene) {
        log::Error("Object \"{}\" cannot be moved under an object of another scene", name);
        return;
    }
    // Activity and world values are read while the old ancestors still apply; after the move they
    // would be computed from the new ones.
    bool wasActive = activeInHierarchy();
    Vec3 worldPosition = _transform.position();
    Vec3 worldEuler = _transform.eulerAngles();
    Vec3 worldScale = _transform.lossyScale();

    std::unique_ptr<GameObject> self = _scene.Release(*this);
    if (!self)
        return;
    _scene.Adopt(std::move(self), newParent);

    _transform.SetEulerAngles(worldEuler);  // exact while no ancestor on either side is rotated
    _transform.SetPosition(worldPosition);
    // The local scale is the world scale divided by the parent's: 2 under a parent of 4 becomes
    // 0.5.
    Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3{1, 1, 1};
    _transform.SetLocalScale(
        {worldScale.x / parentScale.x, worldScale.y / parentScale.y, worldScale.z / parentScale.z});

    bool nowActive = activeInHierarchy();
    if (nowActive != wasActive)
        ActivationChanged(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    _scene.StructureChanged();
    // On an inactive object Awake waits until ActivationChanged first finds the object active.
    if (activeInHierarchy()) {
        c._awoken = true;
        c.Awake();
        c.RefreshEnabledState();
    }
}

void GameObject::ActivationChanged(bool nowActive) {
    // Components and children may be added, or children moved away, by the steps called here;
    // objects are never freed before the end of the frame, so the snapshot stays valid.
    for (size_t i = 0; i < _components.size(); ++i) {
        // Awake may grow the vector, so the loop goes by index and reads the size again; the
        // component itself stays put on the heap.
        Component& c = *_components[i];
        if (nowActive && !c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        c.RefreshEnabledState();
    }
    std::vector<GameObject*> children;
    for (auto& child : _children)
        children.push_back(child.get());
    for (GameObject* child : children)
        if (child->_activeSelf && child->_parent == this)
            child->ActivationChanged(nowActive);
}

}  // namespace el
