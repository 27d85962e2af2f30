#pragma once
// Layout grids: children arranged in rows of equal cells.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui_text.h"

namespace el {

/// Places the active children of its object in cells of `cellSize`, `spacing` apart, `columns` to
/// a row, left to right and then downwards, in hierarchy order. The block of cells sits in the
/// object's rectangle as `alignment` says. A child's own anchors and position are ignored while
/// it is in the grid; its pivot, scale and rotation still apply inside its cell.
class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing;
    /// Cells per row; 0: as many as the rectangle's width holds (at least 1).
    int columns = 3;
    Alignment alignment = Alignment::UpperCenter;
};

}  // namespace el
