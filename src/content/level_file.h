#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"
#include "play/car.h"

namespace exitlane {

/// Farthest a level's coordinates and sizes reach from zero, in world units: room for any lot,
/// and a bound on what the renderer is asked to draw.
inline constexpr float kMaxLevelExtent = 1000;
/// Most cars, walls, waypoints, coins, enemies or parked cars of a runner one level holds.
inline constexpr std::size_t kMaxLevelPieces = 1000;
/// Narrowest and shortest car: a smaller one is too small to pick.
inline constexpr float kMinCarSide = 0.5f;

/// A box placed in a level: centre, yaw in degrees and size (width, height, length).
struct PlacedBox {
    el::Vec3 position;
    float yaw = 0;
    el::Vec3 size{1, 1, 1};
};

struct CarEntry {
    std::string name;
    PlacedBox box;
    MoveTypes move = MoveTypes::Emtpy;
    /// One of the vehicles of the table of models.
    el::MeshModel model = el::MeshModel::Sedan;
    el::Color color;
};

/// The barrier on the road to the exit: the arm, a box `length` long along the forward axis of
/// `yaw` with its hinge at the back end, and the trigger volumes that open and close it.
struct BarrierEntry {
    el::Vec3 position;
    float yaw = 0;
    float length = 4;
    PlacedBox open;
    PlacedBox close;
};

/// The track of a runner level: where the figure starts, its speed along +z and how far it may
/// steer from the track's middle, and the coins, enemies and parked cars on the way. The level's
/// path is the track and its finish the line the figure runs for.
struct RunnerTrack {
    el::Vec3 start;
    float speed = 6;
    float halfWidth = 4;
    std::vector<el::Vec3> coins;
    std::vector<el::Vec3> enemies;
    std::vector<el::Vec3> obstacles;
};

struct CameraView {
    el::Vec3 position;
    el::Vec3 target;
    float fov = 40;
};

/// One level file, read and checked: the lot's cars and walls, the road of waypoints in road
/// order, the exit volume, the barrier if there is one, and the camera.
struct LevelFile {
    std::string name;
    std::optional<CameraView> camera;
    /// Ground size along x and z.
    el::Vec2 groundSize{26, 30};
    std::vector<CarEntry> cars;
    std::vector<PlacedBox> walls;
    std::vector<PlacedBox> path;
    PlacedBox finish;
    std::optional<BarrierEntry> barrier;
    /// A runner level has a track and a figure instead of a puzzle.
    std::optional<RunnerTrack> runner;
    int maxMove = 0;
};

/// Reads a level from its text; an error names the file, the field and what is wrong.
std::expected<LevelFile, std::string> ParseLevel(std::string_view text, std::string_view fileName);
/// Reads a level file from disk.
std::expected<LevelFile, std::string> LoadLevelFile(const std::string& path);

}  // namespace exitlane
