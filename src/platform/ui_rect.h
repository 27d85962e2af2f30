#pragma once
// An axis-aligned rectangle in pixels, for the interface's screen rectangles and the developer
// panels' buttons.

#include "platform/math.h"

namespace el {

/// A rectangle from (x, y) spanning width by height. The interface's screen rectangles have their
/// origin at the bottom-left of the screen (like `el::Input`); the immediate-mode GUI's have it at
/// the top-left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const Rect&) const = default;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    /// Whether the point lies inside; the lower edges belong to the rectangle, the upper ones not.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

}  // namespace el
