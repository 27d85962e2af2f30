#pragma once

#include "puzzle/lot.h"

namespace exitlane::puzzle {

/// Boxes closer than this touch, as the physics world counts it.
constexpr float kTouchDistance = 0.02f;

/// How far `mover` travels along `axis` in `sense` (+1 or -1) before it touches `obstacle`:
/// infinite when the obstacle is not ahead in its lane, 0 when they touch already.
float ContactDistance(const Box& mover, Axis axis, int sense, const Box& obstacle);

/// How a swipe ends.
enum class SlideEnd {
    Leaves,      ///< enters a waypoint of the road and drives off
    Blocked,     ///< runs into a parked vehicle: a crash that costs a life
    Bounces,     ///< runs into a wall, which sends it back at no cost
    FallsShort,  ///< travels the whole move and parks again, short of the road
};

/// The outcome of one swipe of one vehicle.
struct Slide {
    SlideEnd end = SlideEnd::FallsShort;
    /// Distance travelled before the contact, or the whole move.
    float travel = 0;
    /// The vehicle run into, when Blocked.
    int blocker = -1;
    /// The waypoint entered, when Leaves.
    int waypoint = -1;
};

/// What a swipe of `vehicle` in `sense` does while the vehicles of `parked` stand in the lot:
/// the first thing its box meets along the lane decides. A vehicle meets another one before a
/// waypoint it touches at the same moment, and a wall before a waypoint.
Slide SlideOf(const Lot& lot, int vehicle, int sense, VehicleSet parked);

}  // namespace exitlane::puzzle
