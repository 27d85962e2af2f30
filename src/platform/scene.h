#pragma once
// The scene: every live object, the lookups over them, object templates and scene loading.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/game_object.h"

namespace el {

class Engine;
class Time;
class Input;
class Physics;
class Tweens;
class Application;
class Audio;

/// A recipe that fills a fresh, still inactive root object with children and components; a level
/// is one. `Scene::Instantiate` runs it and then activates the result, so every component's
/// creation step sees the whole hierarchy.
using ObjectTemplate = std::function<void(GameObject& root)>;

/// Owns the scene's root objects (and through them everything else). Destruction asked for during
/// a frame takes effect at its end; until then the object is still found by lookups. Lookups see
/// active objects only, in hierarchy order.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene of the running engine; nullptr when none runs.
    static Scene* Active();

    /// A new, active object under `parent` (nullptr: at the root).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Builds a template under `parent` and activates it.
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, std::string name,
                            GameObject* parent = nullptr);

    /// Destroys the object, its children and its components at the end of the frame; its timed
    /// routines and tweens end with it.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Marks a root object (or the root of the given object) to survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// Loads scene `index` at the end of the frame: every object not marked to survive is
    /// destroyed, then the scene is assembled again by the builder registered for that index.
    void LoadScene(int index);
    /// Registers the function that assembles scene `index`.
    void SetSceneBuilder(int index, std::function<void(Scene&)> builder);

    /// Every active object with the tag, in hierarchy order. The answer is kept until the
    /// structure changes, as FindObjectOfType's.
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    GameObject* FindObjectWithTag(std::string_view tag) const;
    GameObject* FindObject(std::string_view name) const;

    /// Moves on with every change to which objects are held, where, whether they are active,
    /// which components they carry and their tags: a search of the scene gives the same answer
    /// until it does.
    unsigned structureVersion() const { return _structureVersion; }

    /// The first active T in hierarchy order, or nullptr. The answer is kept until the structure
    /// changes, so that a component may ask every frame.
    template <class T>
    T* FindObjectOfType() const {
        Lookup& lookup = LookupOf(typeid(T));
        if (!lookup.known || lookup.version != _structureVersion) {
            lookup.found = nullptr;
            for (auto& root : _roots)
                if (T* t = root->GetComponentInChildren<T>()) {
                    lookup.found = t;
                    break;
                }
            lookup.known = true;
            lookup.version = _structureVersion;
        }
        return static_cast<T*>(lookup.found);
    }

    /// Every active T in hierarchy order. The answer is kept until the structure changes, as
    /// FindObjectOfType's.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        Lookup& lookup = LookupOf(typeid(T));
        if (!lookup.allKnown || lookup.allVersion != _structureVersion) {
            lookup.all.clear();
            for (auto& root : _roots)
                for (T* t : root->GetComponentsInChildren<T>())
                    lookup.all.push_back(t);
            lookup.allKnown = true;
            lookup.allVersion = _structureVersion;
        }
        std::vector<T*> out;
        out.reserve(lookup.all.size());
        for (Component* c : lookup.all)
            out.push_back(static_cast<T*>(c));
        return out;
    }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }

    Engine& engine() const { return _engine; }
    Time& time() const;
    Input& input() const;
    Physics& physics() const;
    Tweens& tweens() const;
    Application& application() const;
    Audio& audio() const;

private:
    friend class GameObject;
    friend class Engine;

    // The last answers of FindObjectOfType and FindObjectsOfType for one type, and the structures
    // they were found in.
    struct Lookup {
        const std::type_info* type = nullptr;
        bool known = false;
        unsigned version = 0;
        Component* found = nullptr;
        bool allKnown = false;
        unsigned allVersion = 0;
        std::vector<Component*> all;
    };
    Lookup& LookupOf(const std::type_info& type) const;
    // The last answer of FindObjectsWithTag for one tag.
    struct TagLookup {
        std::string tag;
        unsigned version = 0;
        std::vector<GameObject*> found;
    };

    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void MarkDestroying(GameObject& object);
    /// Carries out the destruction and scene load asked for during the frame.
    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void RunBuilder(int index);
    void StructureChanged() { ++_structureVersion; }

    Engine& _engine;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Handle<GameObject>> _pendingObjects;
    std::vector<Handle<Component>> _pendingComponents;
    std::vector<std::function<void(Scene&)>> _builders;
    int _pendingLoad = -1;
    unsigned _structureVersion = 0;
    mutable std::vector<Lookup> _lookups;
    mutable std::vector<TagLookup> _tagLookups;
};

}  // namespace el
