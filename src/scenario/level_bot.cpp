#include "scenario/level_bot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/level_generator.h"
#include "persistence/data_manager.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui_button.h"
#include "platform/ui_layout.h"
#include "play/car.h"
#include "play/player_control.h"
#include "play/runner_motion.h"
#include "play/scene_puzzle.h"
#include "puzzle/slide.h"
#include "puzzle/solver.h"
#include "scenario/menu_commands.h"
#include "scenario/scenario_commands.h"
#include "ui/menu_controller.h"
#include "ui/menu_type.h"

namespace exitlane {

namespace {

/// The root object of the full-screen advertisement on the screen.
constexpr std::string_view kAdScreen = "Ad";
/// Longest a level may take before the bot gives it up, in game seconds.
constexpr double kLevelSeconds = 600;
/// Longest wait for a menu or for play to start.
constexpr double kMenuSeconds = 60;
/// Longest wait for a challenge's item on the challenges panel to offer its button.
constexpr double kPanelSeconds = 1;
/// How far ahead the runner looks for what is in its way, and how far to the side it passes it.
constexpr float kRunnerReach = 7;
constexpr float kRunnerClearance = 1.7f;
/// The steps between the lines the runner weighs.
constexpr float kRunnerLineStep = 0.5f;
/// A car at rest this long after the last move has finished backing off or bouncing.
constexpr double kRestSeconds = 0.6;

bool Playing() {
    GameManager* game = GameManager::Instance();
    return game && game->isGameStarted;
}

MenuType CurrentMenu() {
    MenuController* menus = MenuController::Instance();
    return menus ? menus->GetCurrentMenu() : MenuType::None;
}

bool InChallenge() {
    return DataManager::Session().CurrentLevelIsChallange();
}

/// A press and a release on `button` ("Menu/field"); false when it is not on screen.
bool Click(el::Scenario& scenario, const std::string& button) {
    return ClickMenuButton(scenario, std::vector{button}).has_value();
}

/// Whether `button` ("Menu/field") of a menu is on screen and takes presses.
bool Pressable(el::Scenario& scenario, const std::string& button) {
    auto found = MenuButton(scenario.scene(), button);
    return found && (*found)->gameObject().activeInHierarchy() && (*found)->IsInteractable();
}

}  // namespace

LevelBot::LevelBot(el::Scenario& scenario, std::uint64_t seed, double mistakes, bool hints)
    : _scenario(scenario),
      _random(seed),
      _challengeRandom(puzzle::Random(seed).Next()),
      _mistakes(mistakes),
      _hints(hints) {}

double LevelBot::Now() const {
    return _scenario.scene().time().realtimeSinceStartup();
}

void LevelBot::Wait(double seconds) {
    double until = Now() + seconds;
    while (Now() < until)
        _scenario.Frames(1);
}

bool LevelBot::WaitUntil(const std::function<bool()>& done, double seconds) {
    // An advertisement over the game takes the touches: it goes first.
    for (double until = Now() + seconds; Now() < until;) {
        if (AdInTheWay())
            continue;
        if (done())
            return true;
        _scenario.Frames(1);
    }
    return false;
}

bool LevelBot::Press(const std::string& button, double seconds) {
    return WaitUntil([&] { return Pressable(_scenario, button); }, seconds) &&
           Click(_scenario, button);
}

puzzle::Random& LevelBot::Chances() {
    return InChallenge() ? _challengeRandom : _random;
}

void LevelBot::GoToLevel(int level) {
    LevelGenerator* catalogue = LevelGenerator::Instance();
    GameManager* game = GameManager::Instance();
    if (!catalogue || !game || level == DataManager::Session().CurrentLevelHumanNumber())
        return;
    // Built in place, by the main menu's restart button: a scene load would resume after the
    // highest level won instead.
    DataManager::Session().SetLevel(level, catalogue->GetIndexByHumanNumber(level, false), false);
    DataManager::SaveData();
    Click(_scenario, "Main/_restartButton");
    _scenario.Frames(3);
}

bool LevelBot::AdInTheWay() {
    // The ad network draws a full-screen advertisement on a root object of its own.
    const auto& roots = _scenario.scene().roots();
    if (std::ranges::none_of(
            roots, [](const auto& root) { return root->name == kAdScreen && root->activeSelf(); }))
        return false;
    // It takes the touches until it is closed, once its countdown allows.
    if (!Click(_scenario, "Ad/close"))
        _scenario.Frames(1);
    return true;
}

bool LevelBot::Start() {
    // A challenge left by the game-over menu's home button is played again from the panel.
    std::string again = "ChallengesPanel/" +
                        std::to_string(DataManager::Session().CurrentLevelHumanNumber()) +
                        "/playBtn";
    for (double until = Now() + kMenuSeconds; Now() < until && !Playing();) {
        if (AdInTheWay())
            continue;
        MenuType menu = CurrentMenu();
        std::string button = menu == MenuType::Main ? "Main/_startButton"
                             : menu == MenuType::ChallengeGameMenu
                                 ? "ChallengeGameMenu/_startButton"
                             : menu == MenuType::ChallengesPanel && InChallenge() ? again
                                                                                  : "";
        if (!button.empty() && Click(_scenario, button))
            continue;
        _scenario.Frames(1);
    }
    return Playing();
}

bool LevelBot::SwipeOnce(int& swipes) {
    std::vector<Car*> standing, cars;
    for (const el::Handle<Car>& car : _cars)
        if (car)
            standing.push_back(car.Get());
    puzzle::Lot lot = _ground;
    AddParkedCars(lot, standing, cars);
    if (cars.empty())
        return false;
    int vehicle = -1, sense = 1;
    // A challenge has no hint button: there the bot follows its own solver.
    if (_hints && !InChallenge()) {
        bool stuck = false;
        std::optional<Hint::Shown> hint = AskHint(stuck);
        if (!hint && !stuck)
            return false;
        auto shown = hint ? std::ranges::find(cars, hint->car.Get()) : cars.end();
        if (shown != cars.end())
            vehicle = int(shown - cars.begin()), sense = hint->sense;
    } else if (puzzle::Solution plan = puzzle::Solver(lot).Solve(); !plan.steps.empty()) {
        vehicle = plan.steps.front().vehicle, sense = plan.steps.front().sense;
    }
    puzzle::Random& random = Chances();
    if (random.Chance(_mistakes)) {
        // A swipe into another car: the mistake that costs a life.
        std::vector<std::pair<int, int>> wrong;
        for (int v = 0; v < int(cars.size()); ++v)
            for (int s : {-1, 1})
                if (puzzle::SlideOf(lot, v, s, lot.All()).end == puzzle::SlideEnd::Blocked)
                    wrong.push_back({v, s});
        if (!wrong.empty())
            std::tie(vehicle, sense) = wrong[random.Below(int(wrong.size()))];
    }
    if (vehicle < 0)  // stuck: try any car, in a sense chosen at random
        vehicle = random.Below(int(cars.size())), sense = random.Chance(0.5) ? 1 : -1;
    Car& car = *cars[vehicle];
    SwipeCar(_scenario, car, sense);
    ++swipes;
    Settle(car);
    return true;
}

std::optional<Hint::Shown> LevelBot::AskHint(bool& stuck) {
    Hint* hint = Hint::Instance();
    if (!hint || !Click(_scenario, "Main/_hintButton"))
        return std::nullopt;
    // Bought with coins it shows at once; else the rewarded advertisement comes up, and the hint
    // follows once it is closed.
    for (double quietSince = Now(); Playing() && Now() - quietSince < kRestSeconds;) {
        if (hint->Showing())
            return hint->Showing();
        if (AdInTheWay())
            quietSince = Now();
        else
            _scenario.Frames(1);
    }
    nlohmann::ordered_json texts = MenuState()["texts"];
    stuck = std::ranges::find(texts, Hint::kNoMoveText) != texts.end();
    return std::nullopt;
}

bool LevelBot::AnyCarMoving() const {
    for (const el::Handle<Car>& car : _cars)
        if (car && car->isMoving)
            return true;
    return false;
}

bool LevelBot::ReadyToSwipe() const {
    bool parked = false;
    for (const el::Handle<Car>& car : _cars) {
        if (car && car->isMoving)
            return false;
        parked = parked || (car && !car->isDriving);
    }
    return parked;
}

void LevelBot::Settle(const Car& car) {
    el::Handle<const Car> swiped(&car);
    double start = Now(), lastMove = Now();
    while (Playing() && Now() - start < kLevelSeconds) {
        if (!swiped || swiped->isDriving)
            return;
        if (AnyCarMoving())
            lastMove = Now();
        else if (Now() - lastMove >= kRestSeconds)
            return;
        _scenario.Frames(1);
    }
}

void LevelBot::Run(PlayerControl& player) {
    RunnerMotion* motion = player.gameObject().GetComponent<RunnerMotion>();
    el::Handle<PlayerControl> figure(&player);
    el::Input& input = _scenario.scene().input();
    el::Vec2 centre{input.screenWidth() / 2.0f, input.screenHeight() / 2.0f};
    // One long press: the figure follows the finger sideways from where it was at the press.
    input.QueuePress(centre);
    _scenario.Frames(1);
    float startX = player.transform().position().x;
    double start = Now();
    while (figure && motion && Playing() && Now() - start < kLevelSeconds) {
        el::Vec3 at = figure->transform().position();
        auto blocked = [&](float x) {
            for (const char* tag : {"Enemy", "Car"})
                for (el::GameObject* thing : _scenario.scene().FindObjectsWithTag(tag)) {
                    el::Vec3 p = thing->transform().position();
                    if (p.z - at.z > -kRunnerReach / 4 && p.z - at.z < kRunnerReach &&
                        std::fabs(p.x - x) < kRunnerClearance)
                        return true;
                }
            return false;
        };
        // Keep to the figure's line while it is clear, else take the nearest clear one.
        float target = at.x;
        for (float offset = 0; blocked(target) && offset <= 2 * motion->halfWidth;
             offset += kRunnerLineStep)
            for (float x : {at.x - offset, at.x + offset})
                if (std::fabs(x - startX) <= motion->halfWidth && !blocked(x)) {
                    target = x;
                    break;
                }
        input.QueueMove(
            centre +
            el::Vec2{(target - startX) / motion->steering * float(input.screenWidth()), 0});
        _scenario.Frames(1);
    }
    input.QueueRelease(centre);
    _scenario.Frames(1);
}

BotRun LevelBot::PlayLevel() {
    BotRun run;
    run.level = DataManager::Session().CurrentLevelHumanNumber();
    run.challenge = DataManager::Session().CurrentLevelIsChallange();
    if (!Start())
        return run;
    _cars.clear();
    for (Car* car : _scenario.scene().FindObjectsOfType<Car>())
        _cars.emplace_back(car);
    _ground = GroundOfScene(_scenario.scene());
    double start = Now();
    if (PlayerControl* player = PlayerControl::Instance())
        Run(*player);
    while (Playing() && Now() - start < kLevelSeconds) {
        // Cars on the road drive on alone; plan only when everything in the lot is at rest.
        if (AdInTheWay())
            continue;
        if (!ReadyToSwipe() || !SwipeOnce(run.swipes))
            _scenario.Frames(1);
    }
    // Play stops at the last arrival or the last life; the menus come up after it.
    for (double until = Now() + kMenuSeconds; Now() < until;) {
        MenuType menu = CurrentMenu();
        if (menu == MenuType::CompleteStageMenu || menu == MenuType::GameOver) {
            run.won = menu == MenuType::CompleteStageMenu;
            break;
        }
        _scenario.Frames(1);
    }
    run.seconds = Now() - start;
    return run;
}

void LevelBot::MoveOn(const BotRun& run) {
    // After a loss, half the time the rewarded advertisement refills the lives and play goes on
    // from where the cars stand; else, or when it is not offered, the level starts again (a
    // challenge, which has no restart, by way of the challenges panel).
    std::string again = run.challenge ? "GameOver/_homeButton" : "GameOver/_restartButton";
    std::vector<std::string> buttons = {"CompleteStageMenu/_nextStageButton"};
    if (!run.won)
        buttons = Chances().Chance(0.5) ? std::vector<std::string>{"GameOver/_skipButton", again}
                                        : std::vector<std::string>{again};
    for (const std::string& button : buttons)
        if (Click(_scenario, button))
            break;
    _scenario.Frames(3);
}

bool LevelBot::OpenChallenge(int number) {
    LevelGenerator* catalogue = LevelGenerator::Instance();
    if (!catalogue || number > catalogue->ChallangeCount() ||
        !Press("Main/_challengesButton", kMenuSeconds))
        return false;
    // The panel lays its items out on its first frame; a locked challenge is unlocked first,
    // which takes when the coins reach its price.
    std::string item = "ChallengesPanel/" + std::to_string(number) + "/";
    std::string play = item + "playBtn", unlock = item + "unlockBtn";
    WaitUntil([&] { return Pressable(_scenario, play) || Pressable(_scenario, unlock); },
              kPanelSeconds);
    // The panel scales in: a click aimed while its items still move misses them.
    std::optional<el::Vec2> last;
    WaitUntil(
        [&] {
            auto button = MenuButton(_scenario.scene(), unlock);
            std::optional<el::Vec2> now;
            if (button)
                now = el::ui::ScreenCenter(**button);
            bool still = now && last && now->x == last->x && now->y == last->y;
            last = now;
            return still;
        },
        kPanelSeconds);
    if (Pressable(_scenario, unlock))
        Click(_scenario, unlock);
    if (!Press(play, kPanelSeconds)) {
        Press("ChallengesPanel/_backButton", kMenuSeconds);
        return false;
    }
    // The scene reloads on the challenge.
    return WaitUntil([] { return InChallenge() && CurrentMenu() == MenuType::ChallengeGameMenu; },
                     kMenuSeconds);
}

void LevelBot::LeaveChallenge() {
    // The rewarded claim of the level-complete menu (the challenge's reward once more) or home
    // from the game-over menu lead to the panel, and back from there reloads the scene on the
    // ordinary level.
    WaitUntil(
        [this] {
            MenuType menu = CurrentMenu();
            const char* button =
                menu == MenuType::CompleteStageMenu   ? "CompleteStageMenu/_nextStageRwdButton"
                : menu == MenuType::GameOver          ? "GameOver/_homeButton"
                : menu == MenuType::ChallengesPanel   ? "ChallengesPanel/_backButton"
                : menu == MenuType::ChallengeGameMenu ? "ChallengeGameMenu/_backButton"
                                                      : nullptr;
            if (InChallenge() && button && Pressable(_scenario, button))
                Click(_scenario, button);
            return !InChallenge();
        },
        kMenuSeconds);
    _scenario.Frames(3);
}

}  // namespace exitlane
