// The camera's mapping between the world and the screen, and picking through it.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/engine.h"
#include "platform/camera.h"
#include "platform/physics.h"

namespace {

using el::Camera;
using el::Vec2;
using el::Vec3;

// Distance from a point to the line of a ray.
float DistanceToRay(const el::Ray& ray, Vec3 p) {
    Vec3 d = p - ray.origin;
    return (d - ray.direction * el::Dot(d, ray.direction)).Length();
}

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(Vec3 position, Vec3 euler, const char* tag = "MainCamera") {
        auto& go = engine.scene().CreateObject("camera");
        go.SetTag(tag);
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }

    el::Engine engine;
};

TEST_F(CameraTest, TopDownViewIsNotMirroredAndRaysPassThroughProjectedPoints) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 lookAt;  // where the camera is turned to
        Vec3 euler;   // used when the camera looks straight down
        bool straightDown;
    };
    const Case cases[] = {
        {"the level camera, tilted", {0, 32, -14}, {0, 0, 0}, {}, false},
        {"straight down", {0, 30, 0}, {}, {90, 0, 0}, true},
    };
    engine.input().SetScreenSize(1080, 1920);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera& camera = MakeCamera(c.position, c.euler);
        if (!c.straightDown)
            camera.transform().LookAt(c.lookAt);
        Vec2 centre = camera.WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, 540, 0.5f);
        EXPECT_NEAR(centre.y, 960, 0.5f);
        EXPECT_GT(camera.WorldToScreenPoint({3, 0, 0}).x, centre.x + 10);  // +x to the right
        EXPECT_GT(camera.WorldToScreenPoint({0, 0, 3}).y, centre.y + 10);  // +z up the screen
        EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 3}).x, centre.x, 0.5f);

        const Vec3 points[] = {{0, 0, 0}, {5, 0.6f, -3}, {-11, 0.5f, 12}, {4, 2, 9}};
        std::vector<Vec2> projected = camera.WorldToScreenPoints(points);
        ASSERT_EQ(projected.size(), std::size(points));
        for (std::size_t i = 0; i < std::size(points); ++i) {
            Vec3 p = points[i];
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
            Vec2 screen = camera.WorldToScreenPoint(p);
            // Projected together, the points fall on exactly the same pixels as one by one.
            EXPECT_EQ(projected[i].x, screen.x);
            EXPECT_EQ(projected[i].y, screen.y);
            el::Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
            EXPECT_LT(DistanceToRay(ray, p), 2e-3f);
            EXPECT_GT(el::Dot(p - ray.origin, ray.direction), 0);  // in front of the camera
        }
        engine.scene().Destroy(camera.gameObject());
        engine.Frame(1.0 / 60);
    }
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneAndPicksTheCarUnderThePointer) {
    MakeCamera({0, 5, -40}, {}, "Untagged");
    Camera& tagged = MakeCamera({0, 32, -14}, {});
    tagged.transform().LookAt({0, 0, 0});
    ASSERT_EQ(Camera::main(engine.scene()), &tagged);

    auto& car = engine.scene().CreateObject("car");
    car.transform().SetPosition({2, 0.6f, -3});
    car.transform().SetEulerAngles({0, 90, 0});
    car.AddComponent<el::BoxCollider>().size = {1.8f, 1.2f, 3.6f};
    auto& wall = engine.scene().CreateObject("wall");
    wall.transform().SetPosition({0, 0.5f, 8});
    wall.AddComponent<el::BoxCollider>().size = {12, 1, 0.4f};

    Camera* camera = Camera::main(engine.scene());
    // The top of the car's far end, the ground just past that end, and the wall's top.
    auto pick = [&](Vec3 p) {
        return engine.physics().Raycast(camera->ScreenPointToRay(camera->WorldToScreenPoint(p)));
    };
    auto hit = pick({3.6f, 1.2f, -3});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->gameObject(), &car);
    EXPECT_FALSE(pick({4.2f, 0, -3}).has_value());
    hit = pick({-5, 1, 8});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->gameObject(), &wall);

    tagged.gameObject().SetActive(false);
    EXPECT_NE(Camera::main(engine.scene()), nullptr);  // falls back to any active camera
    EXPECT_NE(Camera::main(engine.scene()), &tagged);
}

}  // namespace
