#pragma once
// Lots drawn as text, so that a test shows the position it is about.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "puzzle/grid.h"

namespace exitlane::testing {

/// A lot drawn north at the top, framed by its edges: '.' is an empty cell, a letter a cell of a
/// vehicle (A is vehicle 0, B vehicle 1, ...), '#' inside an island and on the frame a walled
/// edge cell.
///
///     +----+
///     #AAB.|     A stands against a wall on the west, B crosses the lot's two rows
///     |..B.|
///     +----+
inline puzzle::Grid Picture(const std::vector<std::string>& lines) {
    int rows = int(lines.size()) - 2, columns = int(lines.front().size()) - 2;
    puzzle::Grid grid = puzzle::Grid::Empty(columns, rows);
    using puzzle::Side;
    for (int c = 0; c < columns; ++c) {
        grid.walls[int(Side::North)][c] = lines.front()[c + 1] == '#';
        grid.walls[int(Side::South)][c] = lines.back()[c + 1] == '#';
    }
    struct Span {
        int minColumn = 99, maxColumn = -1, minRow = 99, maxRow = -1;
    };
    std::vector<Span> spans;
    for (int line = 1; line <= rows; ++line) {
        int row = rows - line;
        grid.walls[int(Side::West)][row] = lines[line].front() == '#';
        grid.walls[int(Side::East)][row] = lines[line].back() == '#';
        for (int c = 0; c < columns; ++c) {
            char cell = lines[line][c + 1];
            grid.islands[row * columns + c] = cell == '#';
            if (cell < 'A' || cell > 'Z')
                continue;
            size_t v = cell - 'A';
            spans.resize(std::max(spans.size(), v + 1));
            Span& s = spans[v];
            s.minColumn = std::min(s.minColumn, c), s.maxColumn = std::max(s.maxColumn, c);
            s.minRow = std::min(s.minRow, row), s.maxRow = std::max(s.maxRow, row);
        }
    }
    for (const Span& s : spans) {
        bool across = s.maxColumn > s.minColumn;
        int length = across ? s.maxColumn - s.minColumn + 1 : s.maxRow - s.minRow + 1;
        EXPECT_GE(length, 2) << "a vehicle is missing from the picture or too short";
        grid.vehicles.push_back(
            {s.minColumn, s.minRow, across ? puzzle::Axis::X : puzzle::Axis::Z, length});
    }
    return grid;
}

}  // namespace exitlane::testing
