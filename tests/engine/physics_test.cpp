// Box colliders in the ground plane: collisions and trigger entries delivered to both objects
// after the step, colliders that turn into triggers during play, and picking rays.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/physics.h"

namespace {

using el::BoxCollider;
using el::GameObject;
using el::Vec3;

// Records every contact its object hears of; `onCollision` lets a test act inside the callback.
class Recorder : public el::Component {
public:
    std::vector<el::Collision> collisions;
    std::vector<BoxCollider*> triggers;
    std::function<void(const el::Collision&)> onCollision;

protected:
    void OnCollisionEnter(const el::Collision& collision) override {
        collisions.push_back(collision);
        if (onCollision)
            onCollision(collision);
    }
    void OnTriggerEnter(BoxCollider& other) override { triggers.push_back(&other); }
};

// Moves its object at a constant velocity each frame, the way a car travels its lane.
class Mover : public el::Component {
public:
    Vec3 velocity;

protected:
    void Update() override {
        transform().SetPosition(transform().position() + velocity * scene().time().deltaTime());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    struct Box {
        GameObject* object;
        BoxCollider* collider;
        Recorder* recorder;
    };

    // A box set up the way game code does it: the collider is configured after it was added.
    Box MakeBox(const std::string& name, Vec3 position, Vec3 size, bool isStatic = false,
                bool trigger = false) {
        GameObject& go = engine.scene().CreateObject(name);
        go.transform().SetPosition(position);
        auto& collider = go.AddComponent<BoxCollider>();
        collider.size = size;
        collider.isStatic = isStatic;
        collider.SetTrigger(trigger);
        return {&go, &collider, &go.AddComponent<Recorder>()};
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(1.0 / 60);
    }

    el::Engine engine;
};

TEST_F(PhysicsTest, TwoMovingBoxesBothCollideOnceWithWorldContactPoints) {
    Box a = MakeBox("a", {-3, 0.5f, 0}, {1, 1, 1});
    Box b = MakeBox("b", {3, 0.7f, 0}, {1, 1, 1});
    a.object->AddComponent<Mover>().velocity = {5, 0, 0};
    b.object->AddComponent<Mover>().velocity = {-5, 0, 0};

    // The step of a frame sees where the previous frame's update left the boxes.
    float gapSeenByStep = 6;
    for (int frame = 0; frame < 120 && a.recorder->collisions.empty(); ++frame) {
        gapSeenByStep = b.object->transform().position().x - a.object->transform().position().x - 1;
        Frames(1);
    }
    ASSERT_EQ(a.recorder->collisions.size(), 1u);
    ASSERT_EQ(b.recorder->collisions.size(), 1u);
    // Reported once they touched, not before, and within the next couple of steps.
    EXPECT_LE(gapSeenByStep, 0.02f);
    EXPECT_GT(gapSeenByStep, -0.35f);

    EXPECT_EQ(a.recorder->collisions[0].gameObject, b.object);
    EXPECT_EQ(a.recorder->collisions[0].collider, b.collider);
    EXPECT_EQ(b.recorder->collisions[0].gameObject, a.object);
    for (const el::Collision* c : {&a.recorder->collisions[0], &b.recorder->collisions[0]}) {
        ASSERT_EQ(c->contacts.size(), 2u);
        for (Vec3 p : c->contacts) {
            EXPECT_NEAR(p.x, 0, 1e-3f);  // they close in symmetrically about x = 0
            EXPECT_FLOAT_EQ(p.y, 0.6f);  // midway between the two centre heights
            EXPECT_NEAR(std::fabs(p.z), 0.5f, 1e-3f);
        }
    }

    // They keep overlapping without being pushed apart and without a second report.
    Frames(10);
    EXPECT_EQ(a.recorder->collisions.size(), 1u);
    EXPECT_EQ(b.recorder->collisions.size(), 1u);
    EXPECT_LT(b.object->transform().position().x, a.object->transform().position().x);
}

TEST_F(PhysicsTest, MovingBoxIntoStaticWallReportsToBoth) {
    Box wall = MakeBox("wall", {0, 0.5f, 5}, {12, 1, 0.4f}, /*isStatic=*/true);
    Box car = MakeBox("car", {2, 0.6f, 0}, {1.8f, 1.2f, 3.6f});
    car.object->AddComponent<Mover>().velocity = {0, 0, 10};

    Frames(60);
    ASSERT_EQ(car.recorder->collisions.size(), 1u);
    ASSERT_EQ(wall.recorder->collisions.size(), 1u);
    EXPECT_EQ(car.recorder->collisions[0].gameObject, wall.object);
    EXPECT_EQ(wall.recorder->collisions[0].gameObject, car.object);
    ASSERT_FALSE(car.recorder->collisions[0].contacts.empty());
    for (Vec3 p : car.recorder->collisions[0].contacts) {
        EXPECT_NEAR(p.z, 4.8f, 0.2f);  // on the wall's near face
        EXPECT_NEAR(p.x, 2, 0.9f + 1e-3f);
    }
}

TEST_F(PhysicsTest, StaticSensorEnteredByMovingBoxGivesTriggerEntryToBoth) {
    Box finish = MakeBox("finish", {0, 0.5f, 6}, {2, 1, 4}, /*isStatic=*/true, /*trigger=*/true);
    Box car = MakeBox("car", {0, 0.6f, 0}, {1, 1, 1});
    car.object->AddComponent<Mover>().velocity = {0, 0, 10};

    Frames(30);
    EXPECT_TRUE(car.recorder->collisions.empty());
    EXPECT_TRUE(finish.recorder->collisions.empty());
    ASSERT_EQ(car.recorder->triggers.size(), 1u);
    ASSERT_EQ(finish.recorder->triggers.size(), 1u);
    EXPECT_EQ(car.recorder->triggers[0], finish.collider);
    EXPECT_EQ(finish.recorder->triggers[0], car.collider);

    // Leaving and entering again is a second entry.
    car.object->transform().SetPosition({0, 0.6f, 20});
    Frames(3);
    car.object->transform().SetPosition({0, 0.6f, 6});
    Frames(3);
    EXPECT_EQ(car.recorder->triggers.size(), 2u);
}

TEST_F(PhysicsTest, ColliderSwitchedToTriggerDuringPlayReportsEntriesNotCollisions) {
    Box wall = MakeBox("wall", {0, 0.5f, 3}, {10, 1, 1}, /*isStatic=*/true);
    Box other = MakeBox("other", {6, 0.5f, 0}, {1, 1, 1});
    Box car = MakeBox("car", {0, 0.5f, 2.2f}, {1, 1, 1});
    Frames(3);
    ASSERT_EQ(car.recorder->collisions.size(), 1u);

    car.collider->SetTrigger(true);
    car.object->transform().SetPosition({0, 0.5f, -5});
    Frames(3);
    car.object->transform().SetPosition({0, 0.5f, 2.2f});  // back into the wall
    Frames(3);
    car.object->transform().SetPosition({6, 0.5f, 0.5f});  // onto another moving box
    Frames(3);

    EXPECT_EQ(car.recorder->collisions.size(), 1u);
    EXPECT_EQ(wall.recorder->collisions.size(), 1u);
    ASSERT_EQ(car.recorder->triggers.size(), 2u);
    EXPECT_EQ(car.recorder->triggers[0], wall.collider);
    EXPECT_EQ(car.recorder->triggers[1], other.collider);
    EXPECT_EQ(other.recorder->triggers.size(), 1u);
    EXPECT_TRUE(other.recorder->collisions.empty());
}

TEST_F(PhysicsTest, CallbacksMayDisableCollidersWhileContactsAreStillBeingDelivered) {
    // One box lands on two others in the same step; its first callback switches off every
    // collider involved, while the second contact is still waiting to be delivered.
    Box hub = MakeBox("hub", {0, 0.5f, 0}, {1, 1, 1});
    Box left = MakeBox("left", {-0.9f, 0.5f, 20}, {1, 1, 1});
    Box right = MakeBox("right", {0.9f, 0.5f, 20}, {1, 1, 1});
    hub.recorder->onCollision = [&](const el::Collision& c) {
        c.collider->SetEnabled(false);
        left.object->SetActive(false);
        hub.collider->SetEnabled(false);
    };
    Frames(2);
    left.object->transform().SetPosition({-0.9f, 0.5f, 0});
    right.object->transform().SetPosition({0.9f, 0.5f, 0});
    Frames(2);

    EXPECT_EQ(hub.recorder->collisions.size(), 2u);
    EXPECT_FALSE(hub.collider->isActiveAndEnabled());
    EXPECT_LE(left.recorder->collisions.size(), 1u);  // it hears of it only if reached first

    // Switched on again, the colliders take part as before.
    hub.recorder->onCollision = nullptr;
    hub.collider->SetEnabled(true);
    right.collider->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(hub.recorder->collisions.size(), 3u);
    EXPECT_GE(right.recorder->collisions.size(), 1u);
}

TEST_F(PhysicsTest, BoxFollowsItsObjectsYawAndCentre) {
    // A long thin bar along the diagonal x = z (yaw 45, clockwise seen from above), and a bar
    // whose collider sits one unit ahead of its object along its forward axis (yaw 90: +x).
    Box diagonal = MakeBox("diagonal", {0, 0.5f, 0}, {0.4f, 1, 6}, /*isStatic=*/true);
    diagonal.object->transform().SetEulerAngles({0, 45, 0});
    Box ahead = MakeBox("ahead", {10, 0.5f, 0}, {1, 1, 1}, /*isStatic=*/true);
    ahead.object->transform().SetEulerAngles({0, 90, 0});
    ahead.collider->center = {0, 0, 1};

    struct Case {
        Vec3 probe;
        bool touches;
    };
    const Case cases[] = {
        {{1.8f, 0.5f, 1.8f}, true}, {{-1.8f, 0.5f, -1.8f}, true}, {{1.8f, 0.5f, -1.8f}, false},
        {{11.2f, 0.5f, 0}, true},   {{9.2f, 0.5f, 0}, false},     {{10, 0.5f, 1.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe.x << "," << c.probe.z);
        Box probe = MakeBox("probe", c.probe, {0.5f, 0.5f, 0.5f});
        Frames(3);
        EXPECT_EQ(probe.recorder->collisions.size(), c.touches ? 1u : 0u);
        engine.scene().Destroy(*probe.object);
        Frames(1);
    }
}

TEST_F(PhysicsTest, BoxFollowsEveryChangeAlongItsObjectsParentChain) {
    // A box two units ahead (+z) of its parent, under a grandparent at the origin; a sensor at
    // (6, 0, 0) that it must reach through a change higher up the chain alone, once settled.
    struct Case {
        const char* name;
        std::function<void(GameObject& grandparent, GameObject& parent, GameObject& box)> change;
    };
    const Case cases[] = {
        {"parent moved",
         [](GameObject&, GameObject& parent, GameObject&) {
             parent.transform().SetLocalPosition({6, 0, -2});
         }},
        {"grandparent moved",
         [](GameObject& grandparent, GameObject&, GameObject&) {
             grandparent.transform().SetPosition({6, 0, -2});
         }},
        {"grandparent turned",  // yaw 90 turns the box's offset from +z to +x
         [](GameObject& grandparent, GameObject& parent, GameObject&) {
             parent.transform().SetLocalPosition({0, 0, 4});
             grandparent.transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"parent scaled",
         [](GameObject&, GameObject& parent, GameObject& box) {
             box.transform().SetLocalPosition({2, 0, 0});
             parent.transform().SetLocalScale({3, 1, 1});
         }},
        {"reparented, then its new parent moved",
         [](GameObject& grandparent, GameObject& parent, GameObject& box) {
             box.SetParent(&grandparent);
             parent.transform().SetLocalPosition({20, 0, 0});  // the old parent is left behind
             grandparent.transform().SetPosition({6, 0, -2});
         }},
    };
    Box sensor = MakeBox("sensor", {6, 0.5f, 0}, {1, 1, 1}, /*isStatic=*/true, /*trigger=*/true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& grandparent = engine.scene().CreateObject("grandparent");
        GameObject& parent = engine.scene().CreateObject("parent", &grandparent);
        GameObject& object = engine.scene().CreateObject("box", &parent);
        object.transform().SetLocalPosition({0, 0.5f, 2});
        object.AddComponent<BoxCollider>().size = {1, 1, 1};
        auto& recorder = object.AddComponent<Recorder>();
        Frames(3);
        ASSERT_TRUE(recorder.triggers.empty());

        c.change(grandparent, parent, object);
        Frames(3);
        EXPECT_EQ(recorder.triggers, std::vector<BoxCollider*>{sensor.collider});
        engine.scene().Destroy(grandparent);
        Frames(1);
    }
}

TEST_F(PhysicsTest, BoxThatHasOnlyMovedFollowsALaterTurnOrScaleInItsChain) {
    // A bar ten units long along z under a parent, moved once and settled; a sensor at (4, 0, 0)
    // that only a turn or a widening of the bar, with no move at all, brings it onto.
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& bar)> change;
    };
    const Case cases[] = {
        {"turned itself",
         [](GameObject&, GameObject& bar) {
             bar.transform().SetEulerAngles({0, 90, 0});
         }},
        {"parent turned",
         [](GameObject& parent, GameObject&) {
             parent.transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"parent widened",
         [](GameObject& parent, GameObject&) {
             parent.transform().SetLocalScale({25, 1, 1});
         }},
    };
    Box sensor = MakeBox("sensor", {4, 0.5f, 0}, {1, 1, 1}, /*isStatic=*/true, /*trigger=*/true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = engine.scene().CreateObject("parent");
        GameObject& bar = engine.scene().CreateObject("bar", &parent);
        bar.transform().SetLocalPosition({0, 0.5f, -20});
        auto& collider = bar.AddComponent<BoxCollider>();
        collider.size = {0.4f, 1, 10};
        auto& recorder = bar.AddComponent<Recorder>();
        Frames(3);
        bar.transform().SetLocalPosition({0, 0.5f, 0});
        Frames(3);
        ASSERT_TRUE(recorder.triggers.empty());

        c.change(parent, bar);
        Frames(3);
        EXPECT_EQ(recorder.triggers, std::vector<BoxCollider*>{sensor.collider});
        engine.scene().Destroy(parent);
        Frames(1);
    }
}

TEST_F(PhysicsTest, BoxesStandingStillMeetWhenOneIsMadeOrReshapedOntoTheOther) {
    // Two boxes at rest, 3 units apart; one change to the second, without moving it, makes
    // them overlap, and the contact is reported once, however long both stand still after.
    struct Case {
        const char* name;
        std::function<void(Box& second)> change;
    };
    const Case cases[] = {
        {"grown",
         [](Box& second) {
             second.collider->size = {5, 1, 1};
         }},
        {"centre shifted",
         [](Box& second) {
             second.collider->center = {-2.5f, 0, 0};
         }},
        {"a second collider added",
         [](Box& second) {
             auto& wide = second.object->AddComponent<BoxCollider>();
             wide.size = {5, 1, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box first = MakeBox("first", {0, 0.5f, 0}, {1, 1, 1});
        Box second = MakeBox("second", {3, 0.5f, 0}, {1, 1, 1});
        Frames(10);
        ASSERT_TRUE(first.recorder->collisions.empty());

        c.change(second);
        Frames(10);
        EXPECT_EQ(first.recorder->collisions.size(), 1u);
        EXPECT_EQ(second.recorder->collisions.size(), 1u);
        engine.scene().Destroy(*first.object);
        engine.scene().Destroy(*second.object);
        Frames(1);
    }
}

TEST_F(PhysicsTest, RaycastFindsTheNearestBoxHeightIncluded) {
    MakeBox("low", {0, 0.5f, 0}, {1, 1, 1});
    MakeBox("tall", {0, 1.5f, 5}, {1, 3, 1});
    MakeBox("sensor", {0, 0.5f, -3}, {1, 1, 1}, /*isStatic=*/true, /*trigger=*/true);
    Box turned = MakeBox("turned", {10, 0.5f, 0}, {1, 1, 4});
    turned.object->transform().SetEulerAngles({0, 90, 0});  // its length now lies along x

    struct Case {
        const char* what;
        Vec3 origin, direction;
        const char* hit;  // nullptr: nothing
        float distance;
    };
    const Case cases[] = {
        {"above the low box and the sensor", {0, 1.5f, -10}, {0, 0, 1}, "tall", 14.5f},
        {"at the height of the low boxes", {0, 0.5f, -10}, {0, 0, 1}, "sensor", 6.5f},
        {"down onto the low box", {0, 10, 0}, {0, -1, 0}, "low", 9},
        {"down onto the turned box's far end", {11.8f, 10, 0}, {0, -1, 0}, "turned", 9},
        {"beside the turned box's side", {10, 10, 0.8f}, {0, -1, 0}, nullptr, 0},
        {"away from everything", {0, 0.5f, -10}, {0, 0, -1}, nullptr, 0},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = engine.physics().Raycast({c.origin, c.direction});
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name, c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        Vec3 expected = c.origin + c.direction * c.distance;
        EXPECT_NEAR(el::Distance(hit->point, expected), 0, 1e-4f);
    }
}

TEST_F(PhysicsTest, RaycastFollowsEveryChangeAlongItsBoxesChainAtOnce) {
    // A bar four units long along z, two units ahead of its parent, under a ray straight down
    // near its far end; each change takes the bar away from the ray, with no frame in between.
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& bar)> change;
    };
    const Case cases[] = {
        {"parent moved",
         [](GameObject& parent, GameObject&) {
             parent.transform().SetPosition({0, 0, 0});
         }},
        {"turned itself",
         [](GameObject&, GameObject& bar) {
             bar.transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"parent turned",
         [](GameObject& parent, GameObject&) {
             parent.transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"parent shortened",
         [](GameObject& parent, GameObject&) {
             parent.transform().SetLocalScale({1, 1, 0.5f});
         }},
    };
    const el::Ray down{{3, 10, 3.5f}, {0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = engine.scene().CreateObject("parent");
        parent.transform().SetPosition({3, 0, 0});
        GameObject& bar = engine.scene().CreateObject("bar", &parent);
        bar.transform().SetLocalPosition({0, 0.5f, 2});
        bar.AddComponent<BoxCollider>().size = {1, 1, 4};
        Frames(1);
        auto hit = engine.physics().Raycast(down);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, 9, 1e-4f);

        c.change(parent, bar);
        EXPECT_FALSE(engine.physics().Raycast(down).has_value());
        engine.scene().Destroy(parent);
        Frames(1);
    }
}

}  // namespace
