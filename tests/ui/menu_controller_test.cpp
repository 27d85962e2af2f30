// The menu stack: registration and its warnings, open and close, the back key and the button
// hook.

#include <string>
#include <vector>

#include "menu_fixture.h"

namespace {

using exitlane::Menu;
using exitlane::MenuController;
using exitlane::MenuType;
using ui_test::MenuTest;

/// A menu that wires one button through the hook, as every concrete menu does.
class HookMenu : public Menu {
public:
    // Not owned; the test points it at a button in the scene, or sets it to null to reach the
    // hook's warning.
    el::Button* button = nullptr;
    void Wire(std::function<void()> action) { OnButtonPressed(button, std::move(action)); }
};

// Three menus are handed over and only the first is accepted: the second has no type and the third
// repeats Main. Each refusal logs its own warning.
TEST_F(MenuTest, RegistrationHidesEveryMenuAndWarnsOfNoneAndDuplicateTypes) {
    Menu& main = AddMenu(MenuType::Main, "Main Menu");
    Menu& untyped = AddMenu(MenuType::None, "Untyped");
    Menu& second = AddMenu(MenuType::Main, "Second Main");
    // The order decides the outcome, as the first menu of a type is the one that keeps it.
    MenuController& controller = MakeController({&main, &untyped, &second});

    // The two refused menus are hidden as well, so a menu set up wrongly does not stay on the
    // screen.
    EXPECT_FALSE(Shown(main) || Shown(untyped) || Shown(second));
    EXPECT_EQ(log.Count("You are trying to register a None type menu that has not allowed."), 1);
    EXPECT_EQ(log.Count("You are trying to register a Menu Main that has already been registered."),
              1);
    // The closing message is logged even though two menus were refused, so it does not prove that
    // each menu was accepted.
    EXPECT_EQ(log.lines().back().text, "Successfully registered all menus.");
    EXPECT_EQ(log.lines().back().level, el::LogLevel::Info);

    EXPECT_EQ(controller.GetMenu(MenuType::Main), &main) << "the first of a type keeps it";
    EXPECT_EQ(controller.GetMenu(MenuType::None), nullptr);
    EXPECT_EQ(controller.GetMenu(MenuType::Setting), nullptr);
    EXPECT_EQ(controller.GetCurrentMenu(), MenuType::None);
    EXPECT_TRUE(controller.GetStack().empty());
}

TEST_F(MenuTest, MenusAreOverlaysAndTheSameMenuMayStandTwiceOnTheStack) {
    Menu& main = AddMenu(MenuType::Main, "Main Menu");
    Menu& setting = AddMenu(MenuType::Setting, "Setting Menu");
    MenuController& controller = MakeController({&main, &setting});

    controller.OpenMenu(MenuType::Main);
    controller.OpenMenu(MenuType::Setting);
    // The stack holds one entry for each opening, not one for each menu, so Setting now stands on
    // it twice.
    controller.OpenMenu(MenuType::Setting);
    EXPECT_TRUE(Shown(main) && Shown(setting)) << "opening leaves the menu below shown";
    EXPECT_EQ(controller.GetStack(),
              (std::vector{MenuType::Main, MenuType::Setting, MenuType::Setting}));

    // The stack goes from Main, Setting, Setting to Main, Setting. The one Setting object is
    // hidden by this first close, although the entry left on top still names it.
    controller.CloseMenu();
    EXPECT_FALSE(Shown(setting)) << "hidden while one stack entry still refers to it";
    EXPECT_EQ(controller.GetCurrentMenu(), MenuType::Setting);
    controller.CloseMenu();
    EXPECT_FALSE(Shown(setting));
    EXPECT_TRUE(Shown(main));
    EXPECT_EQ(controller.GetCurrentMenu(), MenuType::Main);

    // The last close empties the stack but leaves the current type at Main, so GetCurrentMenu()
    // cannot tell whether a menu is open; GetStack() can.
    controller.CloseMenu();
    EXPECT_FALSE(Shown(main));
    EXPECT_EQ(controller.GetCurrentMenu(), MenuType::Main) << "the last closed keeps its type";
    EXPECT_TRUE(controller.GetStack().empty());

    // Closing with an empty stack only logs an error, and the opening that follows works as usual.
    controller.CloseMenu();
    EXPECT_EQ(log.Count("MenuController CloseMenu ERROR: No menus in stack!"), 1);
    controller.OpenMenu(MenuType::Setting);
    EXPECT_EQ(controller.GetCurrentMenu(), MenuType::Setting);
}

TEST_F(MenuTest, OpeningNoneOrAnUnregisteredTypeChangesNothing) {
    Menu& main = AddMenu(MenuType::Main, "Main Menu");
    MenuController& controller = MakeController({&main});
    controller.OpenMenu(MenuType::Main);
    // Registration has already written to the log, so silence is judged against this count and not
    // against zero.
    size_t linesBefore = log.lines().size();

    controller.OpenMenu(MenuType::None);
    EXPECT_EQ(log.lines().size(), linesBefore) << "None is silent";

    controller.OpenMenu(MenuType::ChallengesPanel);
    EXPECT_EQ(
        log.Count("You are trying to open a Menu ChallengesPanel that has not been registered."),
        1);
    // The refused opening leaves both the current type and the stack as they were.
    EXPECT_EQ(controller.GetCurrentMenu(), MenuType::Main);
    EXPECT_EQ(controller.GetStack(), std::vector{MenuType::Main});

    // Switching closes first, whatever the opening then finds.
    controller.SwitchMenu(MenuType::Pause);
    // Pause is not registered here, so Main has been closed and nothing takes its place; the old
    // menu is not restored.
    EXPECT_FALSE(Shown(main));
    EXPECT_TRUE(controller.GetStack().empty());
}

// One back key case: the menus to open in order, whether the exit question exists, the stack
// expected afterwards, and the warning expected. A null warning means that nothing may be logged
// after registration.
struct BackKeyCase {
    std::vector<MenuType> open;
    bool exitRegistered;
    std::vector<MenuType> stackAfter;
    const char* warning;
};

class BackKeyTest : public MenuTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, AsksToLeaveOnTheMainMenuAndClosesCreditsAndTheQuestion) {
    const BackKeyCase& c = GetParam();
    std::vector<Menu*> menus;
    for (MenuType type :
         {MenuType::Main, MenuType::Credit, MenuType::Setting, MenuType::GameOver,
          MenuType::ChallengesPanel, MenuType::ChallengeGameMenu, MenuType::CompleteStageMenu})
        menus.push_back(&AddMenu(type, std::string(MenuTypeName(type))));
    // Leaving Exit out lets a case reach the path where the key asks for a question that cannot be
    // opened.
    if (c.exitRegistered)
        menus.push_back(&AddMenu(MenuType::Exit, "Exit"));
    MenuController& controller = MakeController(menus);
    for (MenuType type : c.open)
        controller.OpenMenu(type);
    Frames();

    // Three frames would expose a key that counted more than once. With Main open, the first frame
    // opens Exit; a second count would close it again and leave only Main.
    engine.input().QueueBack();
    Frames(3);  // the key counts in the frame it goes down only
    EXPECT_EQ(controller.GetStack(), c.stackAfter);
    // Without an expected warning, the registration message must still be the newest line, so
    // neither the opens nor the back key logged anything after it.
    if (c.warning)
        EXPECT_EQ(log.Count(c.warning), 1);
    else
        EXPECT_EQ(log.lines().back().text, "Successfully registered all menus.");
}

// The menu on top decides what the key does. Main alone raises the question, but Main under
// Setting does not; Exit and Credit are closed; Setting, GameOver, ChallengesPanel and
// CompleteStageMenu ignore the key.
INSTANTIATE_TEST_SUITE_P(
    MenuTest, BackKeyTest,
    ::testing::Values(
        BackKeyCase{{MenuType::Main}, true, {MenuType::Main, MenuType::Exit}, nullptr},
        BackKeyCase{{MenuType::Main},
                    false,
                    {MenuType::Main},
                    "You are trying to open a Menu Exit that has not been registered."},
        BackKeyCase{{MenuType::Main, MenuType::Exit}, true, {MenuType::Main}, nullptr},
        BackKeyCase{{MenuType::Main, MenuType::Credit}, true, {MenuType::Main}, nullptr},
        BackKeyCase{{MenuType::Main, MenuType::Setting},
                    true,
                    {MenuType::Main, MenuType::Setting},
                    nullptr},
        BackKeyCase{{MenuType::Main, MenuType::GameOver},
                    true,
                    {MenuType::Main, MenuType::GameOver},
                    nullptr},
        BackKeyCase{{MenuType::ChallengeGameMenu, MenuType::ChallengesPanel},
                    true,
                    {MenuType::ChallengeGameMenu, MenuType::ChallengesPanel},
                    nullptr},
        BackKeyCase{{MenuType::CompleteStageMenu}, true, {MenuType::CompleteStageMenu}, nullptr}));

TEST_F(MenuTest, ButtonHookKeepsOnlyTheLastActionAndReportsAMissingButton) {
    HookMenu& menu = AddMenu<HookMenu>(MenuType::Main, "Main Menu");
    el::GameObject& buttonObject = engine.scene().CreateObject("Start", &menu.gameObject());
    el::Button& button = buttonObject.AddComponent<el::Button>();
    std::vector<std::string> calls;
    // Stands for an action attached in the scene. The hook must leave it in place and replace only
    // the action that an earlier hook call added.
    button.onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    menu.button = &button;
    menu.Wire([&] { calls.push_back("first"); });
    menu.Wire([&] { calls.push_back("second"); });
    // One press runs the scene's action first and then "second"; "first" was dropped when the
    // button was wired again.
    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "second"}));

    // With no button to wire, the hook must log a warning that names the menu's object and carry
    // on without a crash.
    menu.button = nullptr;
    menu.Wire([&] { calls.push_back("never"); });
    // The two spaces after the comma belong to the expected message, so tidying them away would
    // break the match.
    EXPECT_EQ(
        log.Count("There is a 'Button' that is not attached to the 'Main Menu' script,  but a "
                  "script is trying to access it."),
        1);
    EXPECT_EQ(log.lines().back().level, el::LogLevel::Warning);
    // The lookup goes by the name given to the object, "Start", and succeeds although the menu's
    // own button pointer is null by now.
    EXPECT_EQ(menu.GetButton("Start"), &button) << "a plain menu finds its buttons by object name";
    EXPECT_EQ(menu.GetButton("Missing"), nullptr);
}

}  // namespace
