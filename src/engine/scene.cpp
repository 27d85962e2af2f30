/*
 * Holds the tree of game objects and controls when they die. Root objects are owned by the scene
 * and the rest by their parent; Adopt and Release move an object in and out of those lists.
 * Destroy marks and queues, and EndOfFrame does the freeing through DestroyNow, so code running
 * during a frame can go on using an object it has asked to destroy. A requested load also waits
 * for EndOfFrame, which clears the roots that do not survive loads and then runs the builder set
 * for that index. Searches by tag are cached until the structure version changes.
 */
#include "platform/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "platform/log.h"

namespace el {

namespace {
Scene* gActive = nullptr;
}

Scene::Scene(Engine& engine) : _engine(engine) {
    gActive = this;
}

// DestroyNow takes each root out of `_roots`, which is what ends the loop.
Scene::~Scene() {
    while (!_roots.empty())
        DestroyNow(*_roots.back());
    // The latest scene built is the active one, so an older scene that ends must not clear a newer
    // one.
    if (gActive == this)
        gActive = nullptr;
}

Scene* Scene::Active() {
    return gActive;
}

Time& Scene::time() const {
    return _engine.time();
}
Input& Scene::input() const {
    return _engine.input();
}
Physics& Scene::physics() const {
    return _engine.physics();
}
Tweens& Scene::tweens() const {
    return _engine.tweens();
}
Application& Scene::application() const {
    return _engine.application();
}
Audio& Scene::audio() const {
    return _engine.audio();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    Adopt(std::move(object), parent);
    return ref;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, std::string name,
                               GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& root = *object;
    // The root stays inactive while the template fills it, and is switched on once all its parts
    // are in place.
    root._activeSelf = false;
    Adopt(std::move(object), parent);
    objectTemplate(root);
    root.SetActive(true);
    return root;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    // Set before the move below, which leaves `object` empty. A null parent makes the object a
    // root.
    object->_parent = parent;
    (parent ? parent->_children : _roots).push_back(std::move(object));
    StructureChanged();
}

// Takes the object out of its owner's list and hands ownership to the caller; dropping the result
// frees the object together with whatever it still owns.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto& list = object._parent ? object._parent->_children : _roots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it == list.end()) {
        log::Error("Object \"{}\" is not held by this scene; it is left where it is", object.name);
        return nullptr;
    }
    // Ownership is moved out first: erasing the entry while it still held the object would free it
    // before `_parent` is cleared.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    object._parent = nullptr;
    StructureChanged();
    return owned;
}

void Scene::Destroy(GameObject& object) {
    if (&object._scene != this)
        return object._scene.Destroy(object);
    if (object._destroying)
        return;
    // The whole subtree is marked but only its top is queued, so a later Destroy on a descendant
    // returns early.
    MarkDestroying(object);
    _pendingObjects.push_back(Handle<GameObject>(object));
}

void Scene::MarkDestroying(GameObject& object) {
    object._destroying = true;
    for (auto& child : object._children)
        MarkDestroying(*child);
}

void Scene::Destroy(Component& component) {
    if (component._destroying)
        return;
    component._destroying = true;
    _pendingComponents.push_back(Handle<Component>(component));
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // EndOfFrame looks at the flag on roots only, so keeping a child means keeping the whole tree
    // it belongs to.
    object.root()._survivesLoads = true;
}

void Scene::LoadScene(int index) {
    // Only recorded here; a second call before the end of the frame replaces the first.
    _pendingLoad = index;
}

void Scene::SetSceneBuilder(int index, std::function<void(Scene&)> builder) {
    // Gaps are filled with empty functions: setting index 2 in an empty table makes three entries,
    // and RunBuilder reports 0 and 1 as having no builder.
    if (static_cast<int>(_builders.size()) <= index)
        _builders.resize(index + 1);
    _builders[index] = std::move(builder);
}

Scene::Lookup& Scene::LookupOf(const std::type_info& type) const {
    // A handful of types are looked for; their type_info objects are told apart by address.
    for (Lookup& lookup : _lookups)
        if (lookup.type == &type)
            return lookup;
    Lookup& added = _lookups.emplace_back();
    added.type = &type;
    return added;
}

// Depth first, a parent before its children; an inactive object hides its whole subtree. An empty
// result is cached as well.
std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    auto cached = std::find_if(_tagLookups.begin(), _tagLookups.end(),
                               [&](const TagLookup& lookup) { return lookup.tag == tag; });
    if (cached != _tagLookups.end() && cached->version == _structureVersion)
        return cached->found;
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeSelf())
            return;
        if (o.CompareTag(tag))
            out.push_back(&o);
        for (auto& child : o.children())
            visit(*child);
    };
    for (auto& root : _roots)
        visit(*root);
    // The version 0 is a placeholder, overwritten just below.
    if (cached == _tagLookups.end())
        cached = _tagLookups.insert(_tagLookups.end(), TagLookup{std::string(tag), 0, {}});
    cached->version = _structureVersion;
    cached->found = out;
    return out;
}

GameObject* Scene::FindObjectWithTag(std::string_view tag) const {
    auto all = FindObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

GameObject* Scene::FindObject(std::string_view name) const {
    std::function<GameObject*(GameObject&)> visit = [&](GameObject& o) -> GameObject* {
        if (!o.activeSelf())
            return nullptr;
        if (o.name == name)
            return &o;
        for (auto& child : o.children())
            if (GameObject* found = visit(*child))
                return found;
        return nullptr;
    };
    for (auto& root : _roots)
        if (GameObject* found = visit(*root))
            return found;
    return nullptr;
}

void Scene::DestroyNow(Component& component) {
    component._destroying = true;
    component.RefreshEnabledState();
    if (component._awoken)
        component.OnDestroy();
    // Looked up after OnDestroy, since the handler may have changed the list. The erase frees the
    // component, so it must not be touched afterwards.
    auto& list = component._gameObject->_components;
    auto it =
        std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
        StructureChanged();
    }
}

void Scene::DestroyNow(GameObject& object) {
    // Children first, then the object's own components, so that each component still sees its
    // object whole while it is being taken down.
    while (!object._children.empty())
        DestroyNow(*object._children.back());
    while (!object._components.empty())
        DestroyNow(*object._components.back());
    Release(object);  // the returned owner frees the object here
}

void Scene::EndOfFrame() {
    // Destruction may ask for more destruction (OnDestroy handlers); keep going until none is left.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // The queue is moved out before it is walked, because OnDestroy handlers may append to the
        // member. Handles whose target died in the meantime give null and are skipped.
        auto components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& c : components)
            if (Component* component = c.Get())
                DestroyNow(*component);
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (auto& o : objects)
            if (GameObject* object = o.Get())
                DestroyNow(*object);
    }
    if (_pendingLoad >= 0) {
        int index = _pendingLoad;
        // Reset before anything runs, so a LoadScene call from a handler or the builder is kept
        // for the next EndOfFrame.
        _pendingLoad = -1;
        // Walks down from the last root. The bound is checked again because destroying one root
        // may remove others.
        for (size_t i = _roots.size(); i-- > 0;)
            if (i < _roots.size() && !_roots[i]->_survivesLoads)
                DestroyNow(*_roots[i]);
        RunBuilder(index);
    }
}

void Scene::RunBuilder(int index) {
    if (index < 0 || index >= static_cast<int>(_builders.size()) || !_builders[index]) {
        log::Error("Scene {0} has no builder", index);
        return;
    }
    _builders[index](*this);
}

}  // namespace el
