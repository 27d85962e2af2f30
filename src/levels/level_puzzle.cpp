#include "levels/level_puzzle.h"

#include <algorithm>
#include <cmath>

#include "puzzle/random.h"

namespace exitlane {

namespace {

constexpr float kHeight = 1.2f;  // of cars, walls, waypoints and the exit alike
constexpr float kHatchbackLength = 3.0f;
/// Cars nearer than this to each other count as standing side by side.
constexpr float kNeighbourGap = 0.5f;

/// Bright enough to read on the grey lot, apart enough to tell neighbours by.
const char* const kPalette[] = {"#e84a5f", "#3a9ad9", "#ffc533", "#4cbf78", "#9b66d6",
                                "#ff8c42", "#2ec4b6", "#f15bb5", "#8ac926", "#6a4c93"};
constexpr int kColours = int(std::size(kPalette));

PlacedBox Placed(const puzzle::Box& box, float yaw = 0) {
    float w = box.maxX - box.minX, l = box.maxZ - box.minZ;
    bool across = yaw == 90 || yaw == 270;
    return {{(box.minX + box.maxX) / 2, kHeight / 2, (box.minZ + box.maxZ) / 2},
            yaw,
            across ? el::Vec3{l, kHeight, w} : el::Vec3{w, kHeight, l}};
}

float Gap(const puzzle::Box& a, const puzzle::Box& b) {
    return std::max(std::max(a.minX - b.maxX, b.minX - a.maxX),
                    std::max(a.minZ - b.maxZ, b.minZ - a.maxZ));
}

/// A colour for each vehicle, at random but never the same as a neighbour's.
std::vector<int> Colours(const puzzle::Lot& lot, puzzle::Random& random) {
    std::vector<int> colours(lot.vehicles.size(), -1);
    for (size_t i = 0; i < lot.vehicles.size(); ++i) {
        int pick = random.Below(kColours);
        for (int tries = 0; tries < kColours; ++tries, pick = (pick + 1) % kColours) {
            bool taken = false;
            for (size_t j = 0; j < i; ++j)
                taken = taken || (colours[j] == pick &&
                                  Gap(lot.vehicles[i].box, lot.vehicles[j].box) < kNeighbourGap);
            if (!taken)
                break;
        }
        colours[i] = pick;
    }
    return colours;
}

}  // namespace

puzzle::Box GroundBox(const PlacedBox& box) {
    float yaw = box.yaw * el::kDegToRad;
    float c = std::fabs(std::cos(yaw)), s = std::fabs(std::sin(yaw));
    float ex = (c * box.size.x + s * box.size.z) / 2, ez = (s * box.size.x + c * box.size.z) / 2;
    return {box.position.x - ex, box.position.z - ez, box.position.x + ex, box.position.z + ez};
}

puzzle::Lot PuzzleOf(const LevelFile& level) {
    puzzle::Lot lot;
    for (const CarEntry& car : level.cars)
        lot.vehicles.push_back(
            {car.name, GroundBox(car.box),
             car.move == MoveTypes::Horizontal ? puzzle::Axis::X : puzzle::Axis::Z});
    for (const PlacedBox& wall : level.walls)
        lot.walls.push_back(GroundBox(wall));
    for (const PlacedBox& waypoint : level.path)
        lot.road.push_back(GroundBox(waypoint));
    return lot;
}

LevelFile LevelOfGrid(const puzzle::Grid& grid, int swipes, std::uint64_t look, bool barrier) {
    puzzle::GridWorld world = puzzle::ToWorld(grid);
    puzzle::Random random(look);
    LevelFile level;
    std::vector<int> colours = Colours(world.lot, random);
    for (size_t i = 0; i < world.lot.vehicles.size(); ++i) {
        const puzzle::Vehicle& v = world.lot.vehicles[i];
        bool alongX = v.axis == puzzle::Axis::X;
        float yaw = (alongX ? 90.0f : 0.0f) + (random.Chance(0.5) ? 180.0f : 0.0f);
        CarEntry car;
        car.name = v.name;
        car.box = Placed(v.box, yaw);
        car.move = alongX ? MoveTypes::Horizontal : MoveTypes::Vertical;
        car.model = grid.vehicles[i].length == 3 ? el::MeshModel::Truck
                    : random.Chance(0.3)         ? el::MeshModel::Hatchback
                                                 : el::MeshModel::Sedan;
        if (car.model == el::MeshModel::Hatchback)
            car.box.size.z = kHatchbackLength;
        el::Color::FromHex(kPalette[colours[i]], car.color);
        level.cars.push_back(std::move(car));
    }
    for (const puzzle::Box& wall : world.lot.walls)
        level.walls.push_back(Placed(wall));
    for (const puzzle::Box& waypoint : world.lot.road)
        level.path.push_back(Placed(waypoint));
    level.finish = Placed(world.finish);
    if (barrier) {
        // Every car comes along the road's last side to the exit's corner and leaves it for the
        // exit: the arm stands just past the corner, opened from the side's last stretch and
        // closed again just before the exit.
        PlacedBox corner = Placed(world.lot.road[world.corner]);
        auto unit = [](const puzzle::Heading& h, puzzle::Axis axis) {
            return h.axis == axis ? float(h.sense) : 0.0f;
        };
        float inX = unit(world.arrival, puzzle::Axis::X),
              inZ = unit(world.arrival, puzzle::Axis::Z);
        float outX = unit(world.departure, puzzle::Axis::X);
        float outZ = unit(world.departure, puzzle::Axis::Z);
        float side = corner.size.z;  // waypoints are square
        PlacedBox open = corner;
        open.position.x -= inX * side / 2, open.position.z -= inZ * side / 2;
        (inX != 0 ? open.size.x : open.size.z) *= 2;
        auto past = [&](float distance) {
            return el::Vec3{corner.position.x + outX * (side / 2 + distance), kHeight / 2,
                            corner.position.z + outZ * (side / 2 + distance)};
        };
        // The arm lies across the road: along z for a road leaving along x, else along x.
        float yaw = outX != 0 ? 0.0f : 90.0f;
        el::Vec3 closeSize = outX != 0 ? el::Vec3{1, kHeight, side} : el::Vec3{side, kHeight, 1};
        level.barrier = BarrierEntry{past(1), yaw, side, open, {past(3), 0, closeSize}};
    }

    // The ground reaches a little beyond the road round the lot; the exit's stub may stick out.
    float reachX = 0, reachZ = 0;
    for (size_t i = 0; i + 1 < world.lot.road.size(); ++i) {
        const puzzle::Box& b = world.lot.road[i];
        reachX = std::max({reachX, -b.minX, b.maxX});
        reachZ = std::max({reachZ, -b.minZ, b.maxZ});
    }
    level.groundSize = {2 * reachX + 4, 2 * reachZ + 4};
    // Seen from the near side and above, as the hand-made levels are.
    float scale = std::max(level.groundSize.x, level.groundSize.y) / 30;
    level.camera = CameraView{{0, 34 * scale, -15 * scale}, {0, 0, 0.5f}, 42};
    level.maxMove = swipes;
    return level;
}

}  // namespace exitlane
