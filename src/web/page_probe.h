#pragma once
// What the page may ask the running game: its state as one JSON text, the fields of a dump.

#include <string>
#include <utility>
#include <vector>

#include "platform/scenario.h"

namespace el::web {

/// Holds the dump fields the game adds to a scenario and answers them for the page's
/// `Module.exitlaneState()` (the browser test reads the level and the coins through it). The page
/// drives the game by real touches only, so the game's script commands are not kept.
class PageProbe final : public Scenario {
public:
    explicit PageProbe(Scene& scene) : _scene(scene) {}

    void AddCommand(std::string, Command) override {}
    void AddDumpField(std::string key, DumpField field) override;
    Scene& scene() override { return _scene; }
    void Frames(int) override {}

    /// The fields as one JSON object, in the order they were added.
    std::string State() const;
    /// Makes this probe the one `exitlane_state` answers from.
    void Install();

private:
    Scene& _scene;
    std::vector<std::pair<std::string, DumpField>> _fields;
};

}  // namespace el::web
