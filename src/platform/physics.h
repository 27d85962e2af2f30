#pragma once
// Physics in the ground plane: box colliders, contacts, trigger entries and picking rays.

#include <memory>
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace el {

class GameObject;

/// A box collider on a scene object. Pieces that move (cars) are moved by setting their transform;
/// the engine carries the new place into the physics world before every step, and contact
/// response is off, so the game decides where things go. A static collider (a wall, a waypoint)
/// never moves. A trigger reports entries instead of collisions.
class BoxCollider : public Component {
public:
    /// Centre of the box in the object's local space.
    Vec3 center;
    /// Width, height and length (along the forward axis) of the box.
    Vec3 size{1, 1, 1};
    /// Set before the collider is enabled; static colliders only meet moving ones.
    bool isStatic = false;

    bool isTrigger() const { return _isTrigger; }
    /// Switches between collider and trigger; allowed at any time, also during play.
    void SetTrigger(bool trigger);

    ~BoxCollider() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    bool _isTrigger = false;
    void* _body = nullptr;  // the physics world's body while enabled
};

/// A collision with another collider: its object and the world contact points.
struct Collision {
    GameObject* gameObject = nullptr;
    BoxCollider* collider = nullptr;
    std::vector<Vec3> contacts;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

/// The physics world. Steps at fixed intervals of game time; after each step it delivers the
/// contacts that began during it to both objects' components.
class Physics {
public:
    Physics();
    ~Physics();

    /// The nearest collider box (height included) that the ray hits, if any.
    std::optional<RaycastHit> Raycast(const Ray& ray) const;

    /// One step: carries transforms into the world, finds the contacts that began, delivers them.
    void Step();

private:
    friend class BoxCollider;
    struct World;
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    std::unique_ptr<World> _world;
};

}  // namespace el
