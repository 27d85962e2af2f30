#include "content/level_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/level_camera.h"
#include "content/ui_kit.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/ui_canvas.h"
#include "platform/ui_text.h"
#include "play/car.h"
#include "play/car_manager.h"
#include "play/door.h"
#include "play/door_trigger.h"
#include "play/path_manager.h"
#include "play/player_control.h"
#include "play/point.h"
#include "play/runner_motion.h"

namespace exitlane {

namespace {

constexpr el::Color kGround{0.55f, 0.78f, 0.45f, 1};
constexpr el::Color kLot{0.36f, 0.38f, 0.43f, 1};
constexpr el::Color kRoad{0.27f, 0.28f, 0.32f, 1};
constexpr el::Color kWall{0.96f, 0.93f, 0.86f, 1};
constexpr el::Color kExit{0.98f, 0.82f, 0.25f, 1};
constexpr el::Color kBarrier{0.90f, 0.22f, 0.27f, 1};
constexpr float kArmThickness = 0.25f;
constexpr el::Color kRunner{0.23f, 0.55f, 1.00f, 1};
constexpr el::Color kCoin{1.00f, 0.78f, 0.24f, 1};
constexpr el::Color kEnemy{0.85f, 0.20f, 0.25f, 1};
constexpr el::Vec3 kRunnerSize{0.8f, 1.6f, 0.8f};
constexpr el::Vec3 kCoinSize{0.9f, 0.9f, 0.2f};
constexpr el::Vec3 kEnemySize{1.2f, 1.6f, 1.2f};
constexpr el::Vec3 kObstacleSize{1.8f, 1.2f, 3.6f};
/// Above the game's HUD, below its menus.
constexpr int kRunnerHudOrder = 5;
constexpr float kLotMargin = 1.2f;
/// Grass beyond each end of a runner's track, before its woods begin.
constexpr float kTrackRunOff = 20;

el::GameObject& Piece(el::GameObject& parent, std::string name, const PlacedBox& box,
                      el::MeshModel model, el::Color color) {
    el::GameObject& object = parent.scene().CreateObject(std::move(name), &parent);
    object.transform().SetLocalPosition(box.position);
    object.transform().SetLocalEulerAngles({0, box.yaw, 0});
    auto& mesh = object.AddComponent<el::MeshRenderer>();
    mesh.model = model;
    mesh.size = box.size;
    mesh.color = color;
    return object;
}

el::BoxCollider& Collider(el::GameObject& object, el::Vec3 size, bool isStatic, bool trigger) {
    auto& collider = object.AddComponent<el::BoxCollider>();
    collider.size = size;
    collider.isStatic = isStatic;
    collider.SetTrigger(trigger);
    return collider;
}

/// The paved area under the cars and walls: their bounds with a margin, stretched on each side to
/// the inner edge of the road that runs along that side, so that no grass shows between the lot and
/// its road.
PlacedBox LotArea(const LevelFile& level) {
    el::Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    auto grow = [&](const PlacedBox& b) {
        float c = std::fabs(std::cos(b.yaw * el::kDegToRad));
        float s = std::fabs(std::sin(b.yaw * el::kDegToRad));
        float ex = (c * b.size.x + s * b.size.z) * 0.5f;
        float ez = (s * b.size.x + c * b.size.z) * 0.5f;
        lo.x = std::min(lo.x, b.position.x - ex), lo.z = std::min(lo.z, b.position.z - ez);
        hi.x = std::max(hi.x, b.position.x + ex), hi.z = std::max(hi.z, b.position.z + ez);
    };
    for (auto& car : level.cars)
        grow(car.box);
    for (auto& wall : level.walls)
        grow(wall);
    if (lo.x > hi.x)
        return {{0, 0.01f, 0}, 0, {1, 0.02f, 1}};
    lo = lo - el::Vec3{kLotMargin, 0, kLotMargin};
    hi = hi + el::Vec3{kLotMargin, 0, kLotMargin};
    // The nearest waypoint beyond a side, within the lot's span along that side, bounds it there.
    auto stretch = [&](float el::Vec3::*along, float el::Vec3::*across) {
        float high = 1e9f, low = -1e9f;
        for (const PlacedBox& point : level.path) {
            float at = point.position.*along, half = point.size.*along / 2;
            if (point.position.*across < lo.*across || point.position.*across > hi.*across)
                continue;
            if (at - half >= hi.*along)
                high = std::min(high, at - half);
            if (at + half <= lo.*along)
                low = std::max(low, at + half);
        }
        if (high < 1e9f)
            hi.*along = high;
        if (low > -1e9f)
            lo.*along = low;
    };
    stretch(&el::Vec3::x, &el::Vec3::z);
    stretch(&el::Vec3::z, &el::Vec3::x);
    return {{(lo.x + hi.x) / 2, 0.01f, (lo.z + hi.z) / 2}, 0, {hi.x - lo.x, 0.02f, hi.z - lo.z}};
}

/// The grass the level stands on, as large as the level file says; on a runner level also
/// stretched along the track from a little before its start to past its road's end, so that the
/// woods planted beyond the ground's edges stay off the track.
PlacedBox GroundArea(const LevelFile& level) {
    PlacedBox ground{{0, -0.05f, 0}, 0, {level.groundSize.x, 0.1f, level.groundSize.y}};
    if (!level.runner)
        return ground;
    float low = -level.groundSize.y / 2, high = level.groundSize.y / 2;
    auto cover = [&](el::Vec3 at) {
        low = std::min(low, at.z - kTrackRunOff), high = std::max(high, at.z + kTrackRunOff);
    };
    cover(level.runner->start);
    cover(level.finish.position);
    for (const PlacedBox& point : level.path)
        cover(point.position);
    ground.position.z = (low + high) / 2;
    ground.size.z = high - low;
    return ground;
}

/// The eight corners of a box turned by its yaw.
void AddCorners(const PlacedBox& box, std::vector<el::Vec3>& out) {
    el::Quat turn = el::Quat::FromEuler({0, box.yaw, 0});
    el::Vec3 h = box.size / 2;
    for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
            for (float z : {-h.z, h.z})
                out.push_back(box.position + turn.Rotate({x, y, z}));
}

/// What the camera keeps in the picture: the paved lot with its cars and walls. A runner's track
/// has none.
std::vector<el::Vec3> LotCorners(const LevelFile& level) {
    std::vector<el::Vec3> corners;
    if (level.runner || level.cars.empty())
        return corners;
    AddCorners(LotArea(level), corners);
    for (const CarEntry& car : level.cars)
        AddCorners(car.box, corners);
    for (const PlacedBox& wall : level.walls)
        AddCorners(wall, corners);
    return corners;
}

/// A strip of road from one waypoint to the next, as wide as the waypoints.
PlacedBox RoadStrip(const PlacedBox& from, const PlacedBox& to) {
    el::Vec3 d = to.position - from.position;
    float length = std::sqrt(d.x * d.x + d.z * d.z);
    float width = std::min(from.size.x, from.size.z);
    return {{(from.position.x + to.position.x) / 2, 0.015f, (from.position.z + to.position.z) / 2},
            el::NormalizeAngle(std::atan2(d.x, d.z) * el::kRadToDeg),
            {width, 0.02f, length + width}};
}

/// The barrier: a frame at the arm's hinge, turned so that the door's opening pitch lifts the arm;
/// the door on it, whose local rotation swings the arm; the arm on the door, half its length from
/// the hinge; and the triggers that open and close it.
void AddBarrier(el::GameObject& root, const BarrierEntry& barrier) {
    el::Scene& scene = root.scene();
    float yaw = barrier.yaw * el::kDegToRad;
    el::Vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    el::GameObject& frame = scene.CreateObject("Barrier", &root);
    frame.transform().SetLocalPosition(barrier.position - forward * (barrier.length / 2));
    // The arm lies along the frame's -z, which a positive pitch raises.
    frame.transform().SetLocalEulerAngles({0, barrier.yaw + 180, 0});
    el::GameObject& door = scene.CreateObject("Door", &frame);
    door.AddComponent<Door>();
    // The arm's model hinges at its -z end: turned round, that end sits at the door.
    Piece(door, "Arm",
          {{0, 0, -barrier.length / 2}, 180, {kArmThickness, kArmThickness, barrier.length}},
          el::MeshModel::Barrier, kBarrier);
    for (const PlacedBox* box : {&barrier.open, &barrier.close}) {
        el::GameObject& trigger = scene.CreateObject("BarrierTrigger", &root);
        trigger.transform().SetLocalPosition(box->position);
        trigger.transform().SetLocalEulerAngles({0, box->yaw, 0});
        Collider(trigger, box->size, true, true);
        trigger.AddComponent<DoorTrigger>().canOpen = box == &barrier.open;
    }
}

/// The figure of a runner level, with its plus text on a canvas of its own, and the coins,
/// enemies and parked cars of its track.
void AddRunner(el::GameObject& root, const RunnerTrack& track) {
    el::Scene& scene = root.scene();
    el::GameObject& figure =
        Piece(root, "Runner", {track.start, 0, kRunnerSize}, el::MeshModel::Box, kRunner);
    Collider(figure, kRunnerSize, false, false);
    auto& motion = figure.AddComponent<RunnerMotion>();
    motion.speed = track.speed;
    motion.halfWidth = track.halfWidth;
    el::GameObject& confetti = scene.CreateObject("Confetti", &figure);
    auto& effect = confetti.AddComponent<el::ParticleEffect>();
    effect.kind = el::ParticleEffect::Kind::Confetti;
    el::GameObject& canvas = scene.CreateObject("Runner HUD", &root);
    canvas.AddComponent<el::Canvas>().sortingOrder = kRunnerHudOrder;
    el::Text& plus = kit::Label(canvas, "Plus", "+1", kit::Sized({300, 140}, {0, 320}), 110,
                                kit::palette::kGold);
    plus.gameObject().SetActive(false);
    auto& player = figure.AddComponent<PlayerControl>();
    player.confeti = &effect;
    player.plusText = &plus;

    auto add = [&](const std::vector<el::Vec3>& places, const char* name, const char* tag,
                   el::MeshModel model, el::Vec3 size, el::Color color, bool trigger) {
        for (el::Vec3 place : places) {
            el::GameObject& piece = Piece(root, name, {place, 0, size}, model, color);
            piece.SetTag(tag);
            Collider(piece, size, true, trigger);
        }
    };
    add(track.coins, "Coin", "Coin", el::MeshModel::Box, kCoinSize, kCoin, true);
    add(track.enemies, "Enemy", "Enemy", el::MeshModel::Box, kEnemySize, kEnemy, false);
    add(track.obstacles, "Parked Car", "Car", el::MeshModel::Sedan, kObstacleSize, kEnemy, false);
}

}  // namespace

el::ObjectTemplate MakeLevelTemplate(std::shared_ptr<const LevelFile> level) {
    return [shared = std::move(level)](el::GameObject& root) {
        const LevelFile& level = *shared;
        auto& camera = root.AddComponent<LevelCamera>();
        camera.view = CameraFor(level);
        camera.lot = LotCorners(level);
        Piece(root, "Ground", GroundArea(level), el::MeshModel::Ground, kGround);
        Piece(root, "Lot", LotArea(level), el::MeshModel::Lot, kLot);
        for (size_t i = 0; i + 1 < level.path.size(); ++i)
            Piece(root, "Road", RoadStrip(level.path[i], level.path[i + 1]), el::MeshModel::Road,
                  kRoad);
        if (level.path.size() == 1) {
            PlacedBox pad = level.path[0];
            pad.position.y = 0.015f, pad.size.y = 0.02f;
            Piece(root, "Road", pad, el::MeshModel::Road, kRoad);
        }

        for (size_t i = 0; i < level.walls.size(); ++i) {
            el::GameObject& wall = Piece(root, "Wall", level.walls[i], el::MeshModel::Wall, kWall);
            wall.SetTag("Wall");
            Collider(wall, level.walls[i].size, true, false);
        }

        el::GameObject& path = root.scene().CreateObject("Path", &root);
        for (size_t i = 0; i < level.path.size(); ++i) {
            el::GameObject& point =
                Piece(path, "Waypoint", level.path[i], el::MeshModel::Waypoint, kRoad);
            Collider(point, level.path[i].size, true, true);
            point.AddComponent<Point>();
        }
        path.AddComponent<PathManager>();

        el::GameObject& exit = Piece(root, "Exit", level.finish, el::MeshModel::Exit, kExit);
        exit.SetTag("Finish");
        Collider(exit, level.finish.size, true, true);
        if (level.barrier)
            AddBarrier(root, *level.barrier);
        if (level.runner)
            AddRunner(root, *level.runner);

        for (const CarEntry& entry : level.cars) {
            el::GameObject& car = Piece(root, entry.name, entry.box, entry.model, entry.color);
            car.SetTag("Car");
            Collider(car, entry.box.size, false, false);
            el::GameObject& fx = root.scene().CreateObject("CrashFx", &car);
            fx.AddComponent<el::ParticleEffect>().kind = el::ParticleEffect::Kind::Crash;
            car.AddComponent<Car>().moveType = entry.move;
        }
        // The referee comes with the cars: it collects them on its first frame.
        root.AddComponent<CarManager>();
    };
}

CameraView CameraFor(const LevelFile& level) {
    if (level.camera)
        return *level.camera;
    // Look down on the ground from the near side, high enough for its longer side to fit.
    float fov = 40;
    float extent = std::max(level.groundSize.x, level.groundSize.y) * 0.5f;
    float height = extent / std::tan(fov * 0.5f * el::kDegToRad) * 1.05f;
    return {{0, height, -height * 0.44f}, {0, 0, 0}, fov};
}

}  // namespace exitlane
