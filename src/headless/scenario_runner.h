#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace exitlane {

/// Runs a scenario script against an engine, a command a line (`#` starts a comment), stepping
/// fixed frames of 1/60 s. Every log line and every `dump` is written to the output, one line
/// each, in order of occurrence. Pointer commands go through the engine's input queue, the same
/// path as a player's finger.
class ScenarioRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ScenarioRunner(el::Engine& engine, std::ostream& out);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    /// Runs the whole script; answers 0, or 2 after a script error (which names the line and is
    /// written to `errors`).
    int Run(std::istream& script, std::string_view scriptName, std::ostream& errors);
    /// Runs one command; answers an error text, empty when it went well.
    std::string Execute(std::string_view line);
    /// Advances `count` frames.
    void Frames(int count);
    /// Writes the state as one `dump` line.
    void Dump();

private:
    std::string Swipe(std::string_view name, int sense);

    el::Engine& _engine;
    std::ostream& _out;
    int _logToken;
};

}  // namespace exitlane
