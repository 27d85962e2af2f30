#pragma once
// Text widgets: a string in DejaVu Sans, sized, coloured and aligned in its rectangle.

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace el {

/// Where content sits inside a rectangle (text lines, a grid's cells).
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Shows `text` in its object's rectangle. Lines break at '\n' and, where a line is wider than the
/// rectangle, between words. `fontSize` is the em size in reference units.
class Text : public Component {
public:
    std::string text;
    float fontSize = 48;
    Color color;
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
    /// The lines are never broken between words: the size shrinks instead (never below a third of
    /// `fontSize`) until every line fits the rectangle's width and all of them its height.
    bool shrinkToFit = false;
};

}  // namespace el
