#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace el {

namespace {

// Box2D asserts on degenerate polygons; a collider of zero size is kept as a tiny box instead.
constexpr float kMinHalfExtent = 0.005f;

// The collider's box as Box2D sees it: placed on the ground plane, world (x, z) as Box2D (x, y).
struct PlanarBox {
    b2Vec2 position;
    float angle = 0;
    b2Vec2 center;
    b2Vec2 halfExtents;
    bool isStatic = false;
};

// Where a collider's object stands in the world, as far as its planar box goes.
struct Placement {
    Vec3 position;
    float angle = 0;  // Box2D's
    Vec3 scale;
};

Placement PlacementOf(const Transform& t) {
    Vec3 right = t.right();
    // Yaw turns clockwise seen from above; Box2D angles turn from +x towards +y (world +z).
    return {t.position(), std::atan2(right.z, right.x), t.lossyScale()};
}

PlanarBox PlanarBoxOf(const BoxCollider& collider, const Placement& placement) {
    const Vec3& p = placement.position;
    const Vec3& scale = placement.scale;
    PlanarBox box;
    box.position = {p.x, p.z};
    box.angle = placement.angle;
    box.center = {collider.center.x * scale.x, collider.center.z * scale.z};
    box.halfExtents = {std::max(std::fabs(collider.size.x * scale.x) / 2, kMinHalfExtent),
                       std::max(std::fabs(collider.size.z * scale.z) / 2, kMinHalfExtent)};
    box.isStatic = collider.isStatic;
    return box;
}

bool SameShape(const PlanarBox& a, const PlanarBox& b) {
    return a.center == b.center && a.halfExtents == b.halfExtents;
}

// World height of the collider's box centre.
float CenterHeight(const BoxCollider& collider) {
    return collider.transform().TransformPoint(collider.center).y;
}

// A collider's transform in the world as a picking ray meets it, and the transform clock's reading
// when it was taken.
struct WorldView {
    Mat4 localToWorld;
    Vec3 scale;
    Quat rotation;
    std::uint64_t takenAt = 0;
    bool taken = false;
};

// Distance along a unit ray to where it enters the collider's oriented box, if it does. A ray that
// starts inside a box does not hit it.
std::optional<float> RayBoxDistance(const Ray& ray, const BoxCollider& collider,
                                    const WorldView& view) {
    Vec3 center = view.localToWorld.TransformPoint(collider.center);
    Vec3 half = Scale(collider.size, view.scale) * 0.5f;
    Quat toLocal = view.rotation.Inverse();
    Vec3 origin = toLocal.Rotate(ray.origin - center);
    Vec3 direction = toLocal.Rotate(ray.direction);
    float o[3] = {origin.x, origin.y, origin.z};
    float d[3] = {direction.x, direction.y, direction.z};
    float h[3] = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(o[axis]) > h[axis])
                return std::nullopt;
            continue;
        }
        float a = (-h[axis] - o[axis]) / d[axis];
        float b = (h[axis] - o[axis]) / d[axis];
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave)
            return std::nullopt;
    }
    if (enter < 0)
        return std::nullopt;
    return enter;
}

}  // namespace

// The Box2D world and what it knows of each collider. Contacts that begin during a step are
// recorded here and handed out by Physics::Step once the step is over.
struct Physics::World : b2ContactListener {
    // One enabled collider's body; BoxCollider::_body points at it.
    struct Body {
        BoxCollider* collider = nullptr;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        PlanarBox box;
        // The collider's own centre and size that the box was made of.
        Vec3 center, size;
        // The collider's transform as last read, and the transform clock's reading then.
        Placement placement;
        std::uint64_t placedAt = 0;
        // New or switched between solid and trigger since the last step: its contacts are to be
        // looked at even if it stays where it is.
        bool changed = true;
        // The transform as the last picking ray read it.
        WorldView view;
    };

    struct Contact {
        Handle<BoxCollider> a, b;
        bool trigger = false;
        std::vector<Vec3> points;
    };

    World() : world(b2Vec2(0, 0)) {
        world.SetContactListener(this);
        world.SetAllowSleeping(false);  // Sync decides which bodies rest
        world.SetContinuousPhysics(false);
    }

    static Body& BodyOf(b2Fixture* fixture) {
        return *reinterpret_cast<Body*>(fixture->GetBody()->GetUserData().pointer);
    }

    void MakeFixture(Body& record) {
        if (record.fixture)
            record.body->DestroyFixture(record.fixture);
        b2PolygonShape shape;
        shape.SetAsBox(record.box.halfExtents.x, record.box.halfExtents.y, record.box.center, 0);
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = record.collider->isTrigger();
        record.fixture = record.body->CreateFixture(&def);
    }

    // Reads the collider's transform afresh, noting when.
    static void Place(Body& record) {
        record.placement = PlacementOf(record.collider->transform());
        record.placedAt = Transform::Now();
    }

    // The collider's transform in the world, read afresh only when its chain has changed since.
    static const WorldView& ViewOf(Body& record) {
        const Transform& t = record.collider->transform();
        if (!record.view.taken || t.lastChange() > record.view.takenAt)
            record.view = {t.localToWorld(), t.lossyScale(), t.rotation(), Transform::Now(), true};
        return record.view;
    }

    // Carries the collider's current place, size and kind into its body. The world values of a
    // transform are read again only when its chain has changed since they were last read, and its
    // rotation and scale only when one of those has: a car on its way only moves. Answers whether
    // the body is awake, its contacts to be looked at in the step.
    bool Sync(Body& record) {
        const BoxCollider& collider = *record.collider;
        const Transform& t = collider.transform();
        // Most bodies stand still, asleep, as they were: nothing of theirs is to be carried.
        if (!record.changed && !record.body->IsAwake() && t.lastChange() <= record.placedAt &&
            collider.center == record.center && collider.size == record.size &&
            collider.isStatic == record.box.isStatic)
            return false;
        if (t.lastChange() > record.placedAt) {
            if (t.lastTurn() > record.placedAt) {
                Place(record);
            } else {
                record.placement.position = t.position();
                record.placedAt = Transform::Now();
            }
        }
        PlanarBox now = PlanarBoxOf(collider, record.placement);
        record.center = collider.center;
        record.size = collider.size;
        bool retyped = now.isStatic != record.box.isStatic;
        if (retyped)
            record.body->SetType(now.isStatic ? b2_staticBody : b2_dynamicBody);
        bool reshaped = !SameShape(now, record.box);
        bool moved =
            now.position != record.body->GetPosition() || now.angle != record.body->GetAngle();
        record.box = now;
        if (reshaped)
            MakeFixture(record);
        if (moved)
            record.body->SetTransform(now.position, now.angle);
        // A body left as it was sleeps, so that Box2D leaves the contacts between two resting
        // pieces alone; one that touches a body on the move is still looked at.
        bool awake = moved || reshaped || retyped || record.changed;
        record.body->SetAwake(awake);
        record.changed = false;
        return awake;
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        BoxCollider& a = *BodyOf(fa).collider;
        BoxCollider& b = *BodyOf(fb).collider;
        if (&a.gameObject() == &b.gameObject())
            return;  // an object does not touch itself
        Contact record{a, b, fa->IsSensor() || fb->IsSensor(), {}};
        if (!record.trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            float height = (CenterHeight(a) + CenterHeight(b)) / 2;
            for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
                record.points.push_back({manifold.points[i].x, height, manifold.points[i].y});
        }
        began.push_back(std::move(record));
    }

    // The game, not the solver, decides where things go.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }

    b2World world;
    std::vector<Contact> began;
    // A body was made or taken away since the last step.
    bool bodiesChanged = false;
};

Physics::Physics() : _world(std::make_unique<World>()) {}

Physics::~Physics() = default;

void Physics::Add(BoxCollider& collider) {
    if (collider._body)
        return;
    auto* record = new World::Body;
    record->collider = &collider;
    World::Place(*record);
    record->box = PlanarBoxOf(collider, record->placement);
    record->center = collider.center;
    record->size = collider.size;
    b2BodyDef def;
    def.type = record->box.isStatic ? b2_staticBody : b2_dynamicBody;
    def.position = record->box.position;
    def.angle = record->box.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(record);
    record->body = _world->world.CreateBody(&def);
    _world->MakeFixture(*record);
    _world->bodiesChanged = true;
    collider._body = record;
}

void Physics::Remove(BoxCollider& collider) {
    auto* record = static_cast<World::Body*>(collider._body);
    if (!record)
        return;
    _world->world.DestroyBody(record->body);
    _world->bodiesChanged = true;
    delete record;
    collider._body = nullptr;
}

void Physics::Step() {
    bool anyAwake = false;
    for (b2Body* body = _world->world.GetBodyList(); body; body = body->GetNext())
        anyAwake =
            _world->Sync(*reinterpret_cast<World::Body*>(body->GetUserData().pointer)) || anyAwake;
    // The components place every body themselves and no contact pushes (PreSolve disables them
    // all), so Box2D has nothing to integrate: a step of no time only finds and updates contacts.
    // With every body as it was, asleep, there are none to find or update.
    if (anyAwake || _world->bodiesChanged)
        _world->world.Step(0, 1, 1);
    _world->bodiesChanged = false;

    // Box2D forbids changes to the world inside its callbacks, so the contacts are delivered now,
    // when the components may enable, disable or reshape colliders as they like.
    std::vector<World::Contact> began = std::move(_world->began);
    _world->began.clear();

    // Every component of the object that is still there and still active hears of the contact.
    auto deliver = [](GameObject& object, const auto& call) {
        std::vector<Handle<Component>> components;
        components.reserve(object.components().size());
        for (auto& c : object.components())
            components.emplace_back(c.get());
        for (auto& handle : components)
            if (Component* c = handle.Get(); c && c->isActiveAndEnabled())
                call(*c);
    };
    for (auto& contact : began) {
        for (int side = 0; side < 2; ++side) {
            BoxCollider* self = (side == 0 ? contact.a : contact.b).Get();
            BoxCollider* other = (side == 0 ? contact.b : contact.a).Get();
            if (!self || !other)
                continue;
            if (contact.trigger) {
                deliver(self->gameObject(), [&](Component& c) { c.OnTriggerEnter(*other); });
            } else {
                Collision collision{&other->gameObject(), other, contact.points};
                deliver(self->gameObject(), [&](Component& c) { c.OnCollisionEnter(collision); });
            }
        }
    }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray) const {
    Ray unit{ray.origin, ray.direction.Normalized()};
    std::optional<RaycastHit> nearest;
    for (b2Body* body = _world->world.GetBodyList(); body; body = body->GetNext()) {
        auto& record = *reinterpret_cast<World::Body*>(body->GetUserData().pointer);
        BoxCollider* collider = record.collider;
        std::optional<float> distance = RayBoxDistance(unit, *collider, World::ViewOf(record));
        if (distance && (!nearest || *distance < nearest->distance))
            nearest = RaycastHit{collider, unit.origin + unit.direction * *distance, *distance};
    }
    return nearest;
}

BoxCollider::~BoxCollider() {
    if (_body)
        scene().physics().Remove(*this);
}

void BoxCollider::SetTrigger(bool trigger) {
    _isTrigger = trigger;
    if (auto* record = static_cast<Physics::World::Body*>(_body)) {
        record->fixture->SetSensor(trigger);
        record->changed = true;
    }
}

void BoxCollider::OnEnable() {
    scene().physics().Add(*this);
}

void BoxCollider::OnDisable() {
    scene().physics().Remove(*this);
}

}  // namespace el
