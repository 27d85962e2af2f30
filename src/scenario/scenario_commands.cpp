/*
 * Gives a scenario script its hold on the game: commands that swipe cars, click menus, set the
 * clipboard and win levels, and dump fields that report the state as JSON. Registration hands the
 * scenario a lambda for each, so nothing is read until a command or a dump calls it. Commands act
 * by queueing input and stepping frames, or by driving the level bot, and answer an error text on
 * failure. Dump fields only read, and several give null when the object they ask about does not
 * exist.
 */
#include "scenario/scenario_commands.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "analytics/firebase_init.h"
#include "core/hud_tags.h"
#include "flow/game_manager.h"
#include "persistence/data_manager.h"
#include "persistence/privacy_choice.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/shell.h"
#include "platform/ui_text.h"
#include "play/car.h"
#include "play/hint.h"
#include "scenario/ad_commands.h"
#include "scenario/level_bot.h"
#include "scenario/menu_commands.h"

namespace exitlane {

namespace {

constexpr float kSwipePixels = 300;
constexpr int kSwipeFrames = 6;

/// Rounds away float noise so that dumps read as the numbers they are.
double Tidy(float v) {
    // Rounds to four decimals: 0.1f widened to double is about 0.1000000015 and comes out as 0.1.
    // A tiny negative such as -0.00001 rounds to -0.0, which compares equal to 0 and is replaced
    // by plain 0.0.
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

nlohmann::ordered_json Triple(el::Vec3 v) {
    return {Tidy(v.x), Tidy(v.y), Tidy(v.z)};
}

el::Scenario::Result Swipe(el::Scenario& scenario, std::span<const std::string> args) {
    if (args.size() != 2)
        return std::unexpected("usage: swipe NAME +1|-1");
    if (args[1] != "+1" && args[1] != "-1")
        return std::unexpected("swipe: the sense must be +1 or -1");
    // The first car found with the name takes the swipe, so a second one of the same name cannot
    // be reached by this command.
    for (Car* car : scenario.scene().FindObjectsOfType<Car>())
        if (car->gameObject().name == args[0])
            return SwipeCar(scenario, *car, args[1] == "+1" ? 1 : -1);
    return std::unexpected("swipe: no car named \"" + args[0] + "\"");
}

/// `win N`: the bot wins the next N levels as fast as it can, from the level's menu on, each time
/// moving on with the next button and closing the advertisements on the way. A line in the log says
/// when each level was won and when each interstitial started, in game seconds.
el::Scenario::Result Win(el::Scenario& scenario, std::span<const std::string> args) {
    int count = 0;
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function. It also lets the parse run before the argument count is checked. Requiring
    // the parse to end at the text's end refuses "3x", and an empty text fails with an error code.
    const std::string& text = args.empty() ? std::string() : args[0];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (args.size() != 1 || ec != std::errc() || end != text.data() + text.size() || count < 1)
        return std::unexpected("usage: win COUNT (1 or more)");
    // The fixed seed starts the bot's random draws alike for each `win`, and a mistake chance of 0
    // means no swipe is wrong on purpose.
    LevelBot bot(scenario, 1, 0);
    // Without an ad manager this is 0 both before and after moving on, so no interstitial is
    // logged.
    auto nextAd = [] { return AdManager::Instance() ? AdManager::Instance()->nextAdTime : 0.0f; };
    for (int i = 0; i < count; ++i) {
        BotRun run = bot.PlayLevel();
        if (!run.won)
            return std::unexpected(fmt::format("win: level {} was not won", run.level));
        el::log::Info("win: level {} won at {:.1f} s", run.level, bot.Now());
        // Must be read before moving on, since the interstitial can start during that step. The
        // start time is worked back from the new value: with an interval of 60, a value of 95
        // afterwards logs a start at 35.0 s.
        float before = nextAd();
        bot.MoveOn(run);
        // An interstitial that started moved the earliest moment of the next one.
        if (nextAd() != before)
            el::log::Info(
                "win: an interstitial started at {:.1f} s",
                nextAd() - static_cast<float>(FirebaseInit::GetShowInterestialAdsInterval()));
    }
    return {};
}

nlohmann::ordered_json Cars(const el::Scene& scene) {
    nlohmann::ordered_json cars = nlohmann::ordered_json::array();
    // The ordered JSON type keeps keys in the order they are added, so the fields of a car come
    // out in the same order in each dump.
    for (Car* car : scene.FindObjectsOfType<Car>()) {
        nlohmann::ordered_json c;
        c["name"] = car->gameObject().name;
        c["position"] = Triple(car->transform().position());
        c["yaw"] = Tidy(car->transform().eulerAngles().y);
        c["moving"] = car->isMoving;
        c["driving"] = car->isDriving;
        cars.push_back(std::move(c));
    }
    return cars;
}

nlohmann::ordered_json Level(const UserSessionModel& session) {
    nlohmann::ordered_json level;
    level["human"] = session.CurrentLevelHumanNumber();
    level["index"] = session.CurrentLevelIndex();
    level["challenge"] = session.CurrentLevelIsChallange();
    return level;
}

/// The text of the first active display of each tag the game manager writes.
nlohmann::ordered_json Texts(const el::Scene& scene) {
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    // An object with the tag but no text is passed over for the next one. A tag that ends up with
    // no text gets no key at all, rather than null.
    for (const char* tag : hud_tag::kAll) {
        for (el::GameObject* object : scene.FindObjectsWithTag(tag)) {
            if (el::Text* text = object->GetComponent<el::Text>()) {
                texts[tag] = text->text;
                break;
            }
        }
    }
    return texts;
}

/// The text of the notice that saving fails while it shows, else null.
nlohmann::ordered_json SaveNotice(const el::Scene& scene) {
    for (el::GameObject* object : scene.FindObjectsWithTag(hud_tag::kSaveNotice))
        if (el::Text* text = object->GetComponent<el::Text>())
            return text->text;
    return nullptr;
}

}  // namespace

el::Scenario::Result SwipeCar(el::Scenario& scenario, Car& car, int sense) {
    el::Scene& scene = scenario.scene();
    el::Camera* camera = el::Camera::main(scene);
    if (!camera)
        return std::unexpected("swipe: the scene has no camera");
    // Start and axis are worked out before the first frame runs, and the car is not touched after
    // that. The drag therefore keeps its path on screen even if the car or the camera moves
    // meanwhile.
    el::Vec2 start = camera->WorldToScreenPoint(car.transform().position());
    el::Vec2 axis = car.moveType == MoveTypes::Vertical ? el::Vec2{0, 1} : el::Vec2{1, 0};
    el::Input& input = scene.input();
    input.QueuePress(start);
    scenario.Frames(1);
    for (int i = 1; i <= kSwipeFrames; ++i) {
        // Each move is measured from the start, not from the previous point. With 300 px over 6
        // frames and sense +1 the offsets are 50, 100 and so on up to 300; sense -1 mirrors them.
        // The pixel constant is a float, so the division does not truncate.
        input.QueueMove(start + axis * (sense * kSwipePixels * i / kSwipeFrames));
        scenario.Frames(1);
    }
    input.QueueRelease();
    scenario.Frames(1);
    // Success means the gesture was played to its end, not that the car drove off; a script has to
    // look at the dump for that.
    return {};
}

void AddGameScenarioCommands(el::Scenario& scenario) {
    // The lambdas hold the scenario by reference, so it must stay at the same address for as long
    // as they can be called.
    scenario.AddCommand(
        "swipe", [&scenario](std::span<const std::string> args) { return Swipe(scenario, args); });
    scenario.AddCommand("click", [&scenario](std::span<const std::string> args) {
        return ClickMenuButton(scenario, args);
    });
    scenario.AddCommand("ads", ChangeAdSetting);
    scenario.AddCommand("clipboard", [](std::span<const std::string> args) -> el::Scenario::Result {
        std::string text;
        // The runner passes separate words, so they are joined again with single spaces: "one" and
        // "two" give "one two". Without arguments the copied text is empty.
        for (const std::string& word : args)
            text += (text.empty() ? "" : " ") + word;
        if (!el::Shell().CopyText(text))
            return std::unexpected("clipboard: the clipboard cannot be written");
        return {};
    });
    scenario.AddCommand(
        "win", [&scenario](std::span<const std::string> args) { return Win(scenario, args); });
    scenario.AddDumpField("level", [] { return Level(DataManager::Session()); });
    // The return type is spelled out because the two outcomes, a number and null, must share one
    // JSON type.
    scenario.AddDumpField("lives", []() -> nlohmann::ordered_json {
        GameManager* game = GameManager::Instance();
        return game ? nlohmann::ordered_json(game->AmountOfLife()) : nullptr;
    });
    scenario.AddDumpField("coins", [] { return DataManager::Session().UserCoins; });
    scenario.AddDumpField("playing", [] {
        GameManager* game = GameManager::Instance();
        return game && game->isGameStarted;
    });
    scenario.AddDumpField("menu", [] { return MenuState(); });
    scenario.AddDumpField("cars", [&scenario] { return Cars(scenario.scene()); });
    scenario.AddDumpField("texts", [&scenario] { return Texts(scenario.scene()); });
    scenario.AddDumpField("ad", [&scenario] { return AdState(scenario.scene()); });
    scenario.AddDumpField("adLoads", [&scenario] { return AdLoads(scenario.scene()); });
    scenario.AddDumpField("privacy", []() -> nlohmann::ordered_json {
        return {{"decided", PrivacyChoice::Decided()}, {"agreed", PrivacyChoice::Agreed()}};
    });
    // Only the recording shell remembers what it was asked to do, so with another shell the field
    // is null.
    scenario.AddDumpField("shell", []() -> nlohmann::ordered_json {
        auto* shell = dynamic_cast<el::RecordingShell*>(&el::Shell());
        if (!shell)
            return nullptr;
        return {{"clipboard", shell->clipboard()},
                {"opened", shell->openedUrl()},
                {"keepStorageAsked", shell->keepStorageAsked()}};
    });
    scenario.AddDumpField("hint", []() -> nlohmann::ordered_json {
        Hint* hint = Hint::Instance();
        // The car is null when there is no hint object, when no hint shows, or when the shown
        // hint's car handle yields nothing. Past the check below, a hint is therefore known to be
        // showing, and its sense can be read.
        Car* car = hint && hint->Showing() ? hint->Showing()->car.Get() : nullptr;
        if (!car)
            return nullptr;
        return {{"car", car->gameObject().name}, {"sense", hint->Showing()->sense}};
    });
    scenario.AddDumpField("saveNotice", [&scenario] { return SaveNotice(scenario.scene()); });
}

}  // namespace exitlane
