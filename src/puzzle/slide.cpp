/*
 * Measures how far a box can slide before it touches another, and turns that into the end of a
 * swipe. SlideOf asks ContactDistance for the nearest waypoint, wall and parked vehicle, then
 * compares the three with the move distance in a fixed order. Nothing is kept between calls.
 */
#include "puzzle/slide.h"

#include <algorithm>
#include <limits>

namespace exitlane::puzzle {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

/// The nearest of `boxes` ahead of the vehicle, as a distance and an index (-1 for none).
std::pair<float, int> Nearest(const std::vector<Box>& boxes, const Box& mover, Axis axis,
                              int sense) {
    std::pair<float, int> nearest{kNever, -1};
    // Pairs compare by distance first, so equal distances go to the lower index, and a box at
    // infinity loses to the initial -1.
    for (size_t i = 0; i < boxes.size(); ++i)
        nearest = std::min(nearest, {ContactDistance(mover, axis, sense, boxes[i]), int(i)});
    return nearest;
}

}  // namespace

float ContactDistance(const Box& mover, Axis axis, int sense, const Box& obstacle) {
    Axis across = Across(axis);
    // The lane is kTouchDistance wider on both sides: a box 0.01 beside the mover still counts as
    // in its way.
    if (obstacle.Min(across) >= mover.Max(across) + kTouchDistance ||
        obstacle.Max(across) <= mover.Min(across) - kTouchDistance)
        return kNever;
    float gap =
        sense > 0 ? obstacle.Min(axis) - mover.Max(axis) : mover.Min(axis) - obstacle.Max(axis);
    float depth = obstacle.Max(axis) - obstacle.Min(axis) + mover.Max(axis) - mover.Min(axis);
    // For a mover 4 long and an obstacle 2 long, depth is 6: a gap of -3 is an overlap and gives
    // 0, while -6 means the obstacle has been passed entirely.
    if (gap <= -depth)
        return kNever;  // behind the vehicle
    return std::max(0.0f, gap - kTouchDistance);
}

Slide SlideOf(const Lot& lot, int vehicle, int sense, VehicleSet parked) {
    const Vehicle& mover = lot.vehicles[vehicle];
    auto [toRoad, waypoint] = Nearest(lot.road, mover.box, mover.axis, sense);
    auto [toWall, wall] = Nearest(lot.walls, mover.box, mover.axis, sense);
    float toVehicle = kNever;
    int blocker = -1;
    for (int i = 0; i < int(lot.vehicles.size()); ++i) {
        if (i == vehicle || !(parked & Bit(i)))
            continue;
        float d = ContactDistance(mover.box, mover.axis, sense, lot.vehicles[i].box);
        if (d < toVehicle)
            toVehicle = d, blocker = i;
    }
    float reach = lot.moveDistance;
    if (toVehicle <= std::min({toRoad, toWall, reach}))
        return {SlideEnd::Blocked, toVehicle, blocker, -1};
    if (toWall <= std::min(toRoad, reach))
        return {SlideEnd::Bounces, toWall, -1, -1};
    if (toRoad <= reach)
        return {SlideEnd::Leaves, toRoad, -1, waypoint};
    return {SlideEnd::FallsShort, reach, -1, -1};
}

}  // namespace exitlane::puzzle
