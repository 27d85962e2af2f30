#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "puzzle/grid.h"
#include "puzzle/solver.h"

namespace exitlane::puzzle {

/// The size and difficulty a generated level should have.
struct LevelRequest {
    int columns = 6;
    int rows = 6;
    int vehicles = 6;
    /// How many of the vehicles are trucks.
    int trucks = 0;
    /// Walled cells on the lot's edges along the road.
    int walls = 0;
    /// Walled blocks of one or two cells each way inside the lot, clear of its edges.
    int islands = 0;
    /// Walled blocks of one or two cells each way cut from the lot's corners.
    int notches = 0;
    /// The road round the lot and its exit.
    Road road{};
    /// The longest blocking chain wished for.
    int chain = 0;
    /// The number of vehicles blocked at the start wished for.
    int blocked = 0;
    /// No vehicle stands in another's lane, so no swipe can end in a crash.
    bool safe = false;
    std::uint64_t seed = 1;
};

/// A generated level and what the solver found for it.
struct GeneratedLevel {
    Grid grid;
    Solution solution;
};

/// The lots a phone shows well: 4 to 7 cells across the screen's narrow side (the lot's
/// columns), so that a car stays at least 44 CSS pixels wide on a phone 360 pixels wide once the
/// lot fills the width, and 4 to 10 along the other (its rows).
constexpr int kMinLotCells = 4;
constexpr int kMaxLotColumns = 7;
/// The largest lot side, in cells. Across more than nine a vehicle parks only where one move
/// still reaches the road or a wall in both senses.
constexpr int kMaxLotCells = 10;

/// What is wrong with a lot of `columns` by `rows` cells for the screen; empty when nothing is.
std::string LotSizeProblem(int columns, int rows);

/// Builds a solvable level with exactly the vehicles asked for and a chain and a number of
/// vehicles blocked at the start as close to the request as it finds. The same request always
/// gives the same level. Fails, saying why, on a request it cannot meet.
std::expected<GeneratedLevel, std::string> Generate(const LevelRequest& request);

}  // namespace exitlane::puzzle
