#pragma once
// Scenario scripts: how the game adds its own commands and dump fields to a scenario runner.

#include <expected>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>

namespace el {

class Scene;

/// A scenario runner (`exitlane sim`, a screenshot's script) as the game's side sees it. The runner
/// knows only what any engine has: frames and seconds, the pointer, the back key, the clock, and
/// the `frame`, `time` and `clock` fields of a dump. The game adds the commands that need to know
/// its pieces (`swipe`, `click`, ...) and the dump fields that show its state (`cars`, `coins`,
/// ...).
///
///     scenario.AddCommand("swipe", [&scenario](std::span<const std::string> args) { ... });
///     scenario.AddDumpField("coins", [] { return nlohmann::ordered_json(Coins()); });
class Scenario {
public:
    /// What a command answers: nothing when it went well, else an error text, which the runner
    /// reports with the script line, stopping the script.
    using Result = std::expected<void, std::string>;
    /// Runs one command; `args` are the words after its name.
    using Command = std::function<Result(std::span<const std::string> args)>;
    /// Answers the value of one field of a dump.
    using DumpField = std::function<nlohmann::ordered_json()>;

    /// Makes `name` a command of the script; one added again under the same name replaces it.
    virtual void AddCommand(std::string name, Command command) = 0;
    /// Adds `key` to every dump: after `frame`, `time` and the fields added before it, before
    /// `clock`.
    virtual void AddDumpField(std::string key, DumpField field) = 0;

    /// The scene the script plays on.
    virtual Scene& scene() = 0;
    /// Advances `count` frames of 1/60 s, for a command that plays out over several frames.
    virtual void Frames(int count) = 0;

protected:
    ~Scenario() = default;
};

}  // namespace el
