#pragma once
// Checks of the command line's numbers that CLI11's own would let through.

#include <CLI/CLI.hpp>

namespace exitlane {

/// Checks a seed option: a whole number from 0 to 2^64 - 1, in digits (CLI11 alone would take -1
/// or 2^64 and wrap them round).
CLI::Validator SeedNumber();

/// Checks a chance option: a number from 0 to 1 (CLI11's range alone lets "nan" through).
CLI::Validator Chance();

}  // namespace exitlane
