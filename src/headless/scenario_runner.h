#pragma once

#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "platform/scenario.h"

namespace el {

/// Runs a scenario script against an engine, a command a line (`#` starts a comment), stepping
/// fixed frames of 1/60 s. Every log line and every `dump` is written to the output, one line
/// each, in order of occurrence. Pointer commands go through the engine's input queue, the same
/// path as a player's finger. It knows no game: its own commands are `frames`, `seconds`, `press`,
/// `drag`, `release`, `key`, `clock`, `pause`, `resume` and `dump`; the game adds the rest through
/// `Scenario`. While the application is paused, frames do not advance.
class ScenarioRunner : public Scenario {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ScenarioRunner(Engine& engine, std::ostream& out);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    void AddCommand(std::string name, Command command) override;
    void AddDumpField(std::string key, DumpField field) override;
    Scene& scene() override { return _engine.scene(); }
    void Frames(int count) override;

    /// Runs the whole script; answers 0, 2 after a script error (which names the line and is
    /// written to `errors`), or 1 when the output could not be written (also said in `errors`). A
    /// UTF-8 byte-order mark at its start is skipped. No command asks for more than a day of game
    /// time. A line longer than 64 KiB, or a script that cannot be read, is a script error.
    int Run(std::istream& script, std::string_view scriptName, std::ostream& errors);
    /// Runs one command; answers nothing when it went well, else an error text.
    Result Execute(std::string_view line);
    /// Writes the state as one `dump` line.
    void Dump();

private:
    void AddOwnCommands();

    Engine& _engine;
    std::ostream& _out;
    int _logToken;
    std::map<std::string, Command, std::less<>> _commands;
    std::vector<std::pair<std::string, DumpField>> _dumpFields;
};

}  // namespace el
