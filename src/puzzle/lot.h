#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/box.h"

namespace exitlane::puzzle {

/// A set of vehicles of a lot, one bit per vehicle index.
using VehicleSet = std::uint64_t;
/// The most vehicles a lot may hold: one bit each in a VehicleSet.
constexpr int kMaxVehicles = 64;

inline VehicleSet Bit(int vehicle) {
    return VehicleSet{1} << vehicle;
}

/// One vehicle of a lot: where it stands and the axis of its lane. A swipe of sense +1 moves it
/// towards growing x or z, whichever way the vehicle faces.
struct Vehicle {
    std::string name;
    Box box;
    Axis axis = Axis::X;
};

/// A position of the puzzle: the vehicles still parked, where they really stand (after a crash a
/// vehicle may stand anywhere in its lane), the walls, and the road's waypoints around the lot.
/// A swipe moves a vehicle at most `moveDistance` along its lane.
struct Lot {
    std::vector<Vehicle> vehicles;
    std::vector<Box> walls;
    std::vector<Box> road;
    float moveDistance = 15;

    /// Every vehicle of the lot.
    VehicleSet All() const {
        return vehicles.size() >= kMaxVehicles ? ~VehicleSet{0} : Bit(int(vehicles.size())) - 1;
    }
};

}  // namespace exitlane::puzzle
