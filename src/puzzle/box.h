#pragma once

namespace exitlane::puzzle {

/// The lot's two ground axes: x (left to right) and z (away from the viewer).
enum class Axis { X, Z };

/// An upright box seen from above: its extent on the ground, in world units.
struct Box {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

    float Min(Axis axis) const { return axis == Axis::X ? minX : minZ; }
    float Max(Axis axis) const { return axis == Axis::X ? maxX : maxZ; }
    /// The box moved `distance` along `axis`.
    Box Moved(Axis axis, float distance) const {
        return axis == Axis::X ? Box{minX + distance, minZ, maxX + distance, maxZ}
                               : Box{minX, minZ + distance, maxX, maxZ + distance};
    }
};

/// The axis across `axis`.
inline Axis Across(Axis axis) {
    return axis == Axis::X ? Axis::Z : Axis::X;
}

}  // namespace exitlane::puzzle
