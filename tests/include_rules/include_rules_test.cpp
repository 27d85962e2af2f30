// Every include of the checkout keeps to tests/include_rules.txt, and those rules catch the
// includes that would break the layers.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "include_rules/include_checker.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;

// TESTS_DIR must not end in a slash, or parent_path() would take off only the slash and leave the
// tests folder itself.
const fs::path kRoot = fs::path(TESTS_DIR).parent_path();

// A file that cannot be opened comes back as empty text, not as an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value. After a parse
// error the caller gets an empty list, and the test is already marked as failed. The error() in
// the message is evaluated only on failure, as it must not be called on a result that holds rules.
std::vector<IncludeRule> Rules() {
    auto rules = ParseIncludeRules(ReadText(kRoot / "tests" / "include_rules.txt"));
    EXPECT_TRUE(rules) << rules.error();
    return rules ? *rules : std::vector<IncludeRule>{};
}

TEST(IncludeRules, EveryIncludeOfTheSourcesKeepsToThem) {
    std::vector<IncludeRule> rules = Rules();
    // With no rules, no include could break one and the walk below would pass without checking
    // anything.
    ASSERT_FALSE(rules.empty());
    int files = 0;
    // The tests folder is not walked, so the rules are not applied to the tests' own includes.
    for (const char* folder : {"src", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            fs::path ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            ++files;
            // The rules give their files as prefixes from the checkout's root, so an absolute path
            // would match none of them.
            std::string path = fs::relative(entry.path(), kRoot).string();
            for (const std::string& message :
                 CheckIncludes(rules, kRoot, path, ReadText(entry.path())))
                ADD_FAILURE() << message;
        }
    }
    // Guards against a walk that finds no sources and therefore no faults either.
    EXPECT_GT(files, 0);
}

// The file need not exist: its path only selects the rules, and the include is handed over as the
// file's whole text.
struct Case {
    std::string file, include;
    /// The rule it breaks; empty when it keeps to every rule.
    std::string rule;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failing case is then printed as its path and include.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.file << ": " << c.include;
}

class WhatTheRulesCatch : public ::testing::TestWithParam<Case> {};

TEST_P(WhatTheRulesCatch, AnIncludeBreaksOnlyItsRule) {
    const Case& c = GetParam();
    // The newline in front puts the include on the second line, so the message must count lines
    // from 1 and say `:2:`.
    std::vector<std::string> broken = CheckIncludes(Rules(), kRoot, c.file, "\n" + c.include);
    if (c.rule.empty()) {
        // front() is evaluated only when the check fails, that is when the list has an entry.
        EXPECT_TRUE(broken.empty()) << broken.front();
    } else {
        // Exactly one message: a case that also broke a neighbouring rule would fail here. The
        // assertion also guards the access to the first entry below.
        ASSERT_EQ(broken.size(), 1u);
        // The message is rebuilt from the first `<` or quote on, because the checker reports a
        // tidy `#include` however the line was spaced: `  #  include "engine/engine.h"` is
        // reported as `#include "engine/engine.h"`.
        EXPECT_EQ(broken[0], c.file + ":2: #include " +
                                 c.include.substr(c.include.find_first_of("<\"")) + " breaks [" +
                                 c.rule + "]");
    }
}

// These texts are the rules' names as the checker's messages quote them in brackets. Each must
// equal its name in tests/include_rules.txt to the letter, so renaming a rule means changing both
// places.
const std::string kGame = "game code reaches the platform only through src/platform/";
const std::string kPlatform = "the platform headers show the engine's face, nothing behind it";
const std::string kEngine = "the engine knows no game and no backend";
const std::string kBackends = "the backends know no game";
// Shown by src/sdl including desktop/ and src/render including web/. Includes the other way, such
// as src/desktop taking sdl/game_window.h, are allowed.
const std::string kShared = "what the desktop and the browser share knows neither";
// Applies to src/render including sdl/, while src/sdl may include render/.
const std::string kDrawing = "the drawing needs no window";
const std::string kPuzzle = "the puzzle model depends on nothing but the standard library";
// The names from here down belong to the game folders' layers and are used by the second list of
// cases; those above are used by the first.
const std::string kCore =
    "core: the one-instance helper, the move axis and the level events, below every game folder";
const std::string kPersistence = "persistence: the player's data knows only core";
const std::string kLevels = "levels: the level files know the puzzle model, core and persistence";
const std::string kAudio = "audio includes no folder above it";
const std::string kAnalytics = "analytics includes no folder above it";
const std::string kAds = "ads include no folder above them";
// Flow lies below play and ui, so those two may include the game manager, but it may include
// neither of them.
const std::string kFlow = "flow: the game manager and the catalogue know no car and no menu";
const std::string kPlay = "play: the cars and the hint know no menu";
const std::string kUi = "ui: the menus know neither the scenario commands nor the scene's assembly";
const std::string kScenario =
    "scenario: the bot and the commands drive the game without the scene's assembly";

// Some cases differ only in the including folder: box2d is refused to src/flow and allowed to
// src/engine, and SDL is refused to src/play and allowed to app. Others test how an include is
// read: `../play/car.h` from src/headless must be resolved to the play folder, `meshes.h` without
// a folder passes in src/desktop, and a commented-out include does not count. In src/puzzle angle
// brackets are not enough: <vector> passes and <sys/stat.h> does not.
INSTANTIATE_TEST_SUITE_P(
    IncludeRules, WhatTheRulesCatch,
    ::testing::Values(Case{"src/desktop/a.cpp", "#include \"content/game_scene.h\"", kBackends},
                      Case{"src/render/a.cpp", "#include \"content/game_scene.h\"", kBackends},
                      Case{"src/sdl/a.h", "#include \"flow/singleton.h\"", kBackends},
                      Case{"src/web/a.cpp", "#include \"scenario/scenario_commands.h\"", kBackends},
                      Case{"src/headless/a.cpp", "#include \"../play/car.h\"", kBackends},
                      Case{"src/sdl/a.cpp", "#include \"desktop/frame_loop.h\"", kShared},
                      Case{"src/render/a.cpp", "#include \"web/store_sync.h\"", kShared},
                      Case{"src/render/a.cpp", "#include \"sdl/window.h\"", kDrawing},
                      Case{"src/ui/a.cpp", "#include \"render/ui_renderer.h\"", kGame},
                      Case{"src/headless/a.h", "#include \"app/startup.h\"", kBackends},
                      Case{"src/play/a.cpp", "#include <SDL.h>", kGame},
                      Case{"src/ui/menus/a.cpp", "  #  include \"engine/engine.h\"", kGame},
                      Case{"src/flow/a.cpp", "#include <box2d/box2d.h>", kGame},
                      Case{"src/persistence/a.cpp", "#include <sqlite3.h>", kGame},
                      Case{"src/content/a.cpp", "#include \"headless/scenario_runner.h\"", kGame},
                      Case{"src/platform/a.h", "#include \"engine/engine.h\"", kPlatform},
                      Case{"src/engine/a.cpp", "#include \"desktop/frame_loop.h\"", kEngine},
                      Case{"src/engine/a.cpp", "#include \"sdl/window.h\"", kEngine},
                      Case{"src/platform/a.h", "#include \"render/picture.h\"", kPlatform},
                      Case{"src/engine/a.cpp", "#include \"flow/singleton.h\"", kEngine},
                      Case{"src/engine/a.cpp", "#include <epoxy/gl.h>", kEngine},
                      Case{"src/puzzle/a.cpp", "#include <fmt/format.h>", kPuzzle},
                      Case{"src/puzzle/a.cpp", "#include <sys/stat.h>", kPuzzle},
                      Case{"src/puzzle/a.cpp", "#include \"platform/math.h\"", kPuzzle},
                      Case{"src/puzzle/a.cpp", "#include <vector>", ""},
                      Case{"src/puzzle/a.cpp", "#include \"puzzle/grid.h\"", ""},
                      Case{"src/play/a.cpp", "#include \"platform/scene.h\"", ""},
                      Case{"src/content/a.cpp", "#include <nlohmann/json.hpp>", ""},
                      Case{"src/desktop/a.cpp", "#include \"meshes.h\"", ""},
                      Case{"src/desktop/a.cpp", "#include \"engine/engine.h\"", ""},
                      Case{"src/desktop/a.cpp", "#include \"sdl/game_window.h\"", ""},
                      Case{"src/sdl/a.cpp", "#include \"render/renderer.h\"", ""},
                      Case{"src/render/a.cpp", "#include <epoxy/gl.h>", ""},
                      Case{"src/engine/a.cpp", "#include <box2d/box2d.h>", ""},
                      Case{"src/play/a.cpp", "// #include <SDL.h>", ""},
                      Case{"app/a.cpp", "#include <SDL.h>", ""}));

// The game folders' order, lowest first: core, persistence, levels, audio, analytics, ads, flow,
// play, ui, scenario, content. Each rule catches an include of the folder right above its own and
// one of the top, and lets an include of a folder below through.
INSTANTIATE_TEST_SUITE_P(
    GameFolders, WhatTheRulesCatch,
    ::testing::Values(
        Case{"src/core/a.h", "#include \"persistence/data_manager.h\"", kCore},
        Case{"src/core/a.h", "#include \"../content/game_scene.h\"", kCore},
        Case{"src/core/a.h", "#include \"platform/event.h\"", ""},
        Case{"src/persistence/a.cpp", "#include \"levels/level_file.h\"", kPersistence},
        Case{"src/persistence/a.cpp", "#include \"content/game_scene.h\"", kPersistence},
        Case{"src/persistence/a.cpp", "#include \"core/singleton.h\"", ""},
        Case{"src/levels/a.cpp", "#include \"audio/sound_clips.h\"", kLevels},
        Case{"src/levels/a.cpp", "#include \"play/car.h\"", kLevels},
        Case{"src/levels/a.cpp", "#include \"puzzle/lot.h\"", ""},
        Case{"src/audio/a.cpp", "#include \"analytics/game_analytics.h\"", kAudio},
        Case{"src/audio/a.cpp", "#include \"flow/singleton.h\"", kAudio},
        Case{"src/audio/a.cpp", "#include \"persistence/data_manager.h\"", ""},
        Case{"src/analytics/a.cpp", "#include \"ads/ad_manager.h\"", kAnalytics},
        Case{"src/analytics/a.cpp", "#include \"flow/game_manager.h\"", kAnalytics},
        Case{"src/analytics/a.cpp", "#include \"core/level_events.h\"", ""},
        Case{"src/ads/a.cpp", "#include \"flow/game_manager.h\"", kAds},
        Case{"src/ads/a.cpp", "#include \"analytics/game_analytics.h\"", ""},
        Case{"src/flow/a.cpp", "#include \"play/car_manager.h\"", kFlow},
        Case{"src/flow/a.cpp", "#include \"ui/menu_controller.h\"", kFlow},
        Case{"src/flow/a.cpp", "#include \"ads/ad_manager.h\"", ""},
        Case{"src/play/a.cpp", "#include \"ui/menu_controller.h\"", kPlay},
        Case{"src/play/a.cpp", "#include \"content/level_builder.h\"", kPlay},
        Case{"src/play/a.cpp", "#include \"flow/game_manager.h\"", ""},
        Case{"src/ui/menus/a.cpp", "#include \"scenario/level_bot.h\"", kUi},
        Case{"src/ui/a.cpp", "#include \"content/ui_kit.h\"", kUi},
        Case{"src/ui/a.cpp", "#include \"play/hint.h\"", ""},
        Case{"src/scenario/a.cpp", "#include \"content/game_scene.h\"", kScenario},
        Case{"src/scenario/a.cpp", "#include \"ui/menu_controller.h\"", ""},
        Case{"src/content/a.cpp", "#include \"scenario/scenario_commands.h\"", ""}));

TEST(IncludeRules, AMalformedRulesFileNamesTheLine) {
    // The first two lines are well formed, so the error has to name the third, whose word `allow`
    // is not one of the three a rule may use.
    auto rules = ParseIncludeRules("[a rule]\nfiles src/a/\nallow <SDL\n");
    // Stops the test if the text was accepted, since error() may only be called on a result that
    // holds one.
    ASSERT_FALSE(rules);
    EXPECT_EQ(rules.error(), "line 3: neither [a rule's name] nor files, deny or only with a list");
    EXPECT_FALSE(ParseIncludeRules("deny <SDL\n")) << "a list before any rule";
}

}  // namespace
}  // namespace exitlane::testing
