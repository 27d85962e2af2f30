// The window's events as the game sees them: pointer, back key, pause and resume, quitting.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/engine.h"
#include "platform/game_object.h"
#include "sdl/event_pump.h"
#include "sdl/window.h"
#include "support/xvfb.h"

namespace exitlane::testing {
namespace {

/// Records what the engine tells components about pause and resume.
class PauseLog : public el::Component {
public:
    // One entry for each report, in order: true for a pause, false for a resume.
    std::vector<bool> calls;

protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Hands made-up SDL events straight to the pump of a hidden window, then runs a frame and reads
// what the engine made of them.
class EventPumpTest : public XvfbTest {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so this one must stop by
        // itself.
        if (IsSkipped())
            return;
        // The expected positions below are worked out from this 540 by 960 size.
        auto window = el::sdl::Window::Open({.width = 540, .height = 960, .hidden = true});
        ASSERT_TRUE(window) << window.error();
        _window = std::move(*window);
        _pump = std::make_unique<el::sdl::EventPump>(_engine, *_window);
        // The scene owns the component; this pointer only serves to read its calls.
        _pauses = &_engine.scene().CreateObject("Log").AddComponent<PauseLog>();
    }
    // The pump was made with a reference to the window, so it goes first. After a skip both
    // pointers are null and the resets do nothing.
    void TearDown() override {
        _pump.reset();
        _window.reset();
    }

    SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = _window->id();
        e.window.event = what;
        return e;
    }
    // SDL_Event is a union, so the fields must be set in the member that belongs to the type:
    // motion for a move, button for a press or release.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x,
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, from the top left, not in
    // pixels as for the mouse.
    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    // Runs one frame, so that the events handled before it show in the input that it returns.
    el::Input& Frame() {
        _engine.Frame(1.0 / 60);
        return _engine.input();
    }

    el::Engine _engine;
    std::unique_ptr<el::sdl::Window> _window;
    std::unique_ptr<el::sdl::EventPump> _pump;
    PauseLog* _pauses = nullptr;
};

TEST_F(EventPumpTest, MouseAndFirstFingerDriveThePointerInPixelsFromTheBottomLeft) {
    _pump->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    el::Input& input = Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // The middle of the pixel, with y turned to count from the bottom: 10 + 0.5 = 10.5 and 960 -
    // 20 - 0.5 = 939.5.
    EXPECT_EQ(input.mousePosition(), (el::Vec2{10.5f, 939.5f}));
    // A move and a release within one frame: the release must be seen at the new place.
    _pump->Handle(Mouse(SDL_MOUSEMOTION, 110, 20));
    _pump->Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 20));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition().x, 110.5f);

    // SDL's mouse copies of touches are left out: the finger events carry them.
    _pump->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));

    _pump->Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    _pump->Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is not the pointer
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // 0.5 * 540 = 270 and 960 - 0.25 * 960 = 720; a finger's position gets no half pixel.
    EXPECT_EQ(input.mousePosition(), (el::Vec2{270, 720}));
    // Lifting the second finger must not let go of the pointer that the first one holds.
    _pump->Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Frame();
    EXPECT_TRUE(input.GetMouseButton(0)) << "the first finger is still down";
    _pump->Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    _pump->Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), (el::Vec2{270, 480}));
}

TEST_F(EventPumpTest, EscapeAndTheBackKeyAreTheBackKeyOncePerPress) {
    struct Case {
        SDL_Keycode key;
        bool repeat;
        bool back;
    } cases[] = {{SDLK_ESCAPE, false, true},
                 {SDLK_AC_BACK, false, true},
                 {SDLK_ESCAPE, true, false},
                 {SDLK_SPACE, false, false}};
    // The order matters too: the held Escape comes right after a press that counted, so it also
    // shows that the flag does not last into the next frame.
    for (const Case& c : cases) {
        _pump->Handle(Key(c.key, c.repeat));
        EXPECT_EQ(Frame().backKeyDown(), c.back) << SDL_GetKeyName(c.key) << " repeat " << c.repeat;
    }
}

// Focus and minimising are two separate reasons to pause, and the game resumes only when neither
// holds. Here focus goes, the window is minimised, then restored, which leaves the missing focus,
// and only its return resumes.
TEST_F(EventPumpTest, MinimisingOrLosingFocusPausesOnceAndComingBackResumes) {
    _pump->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    _pump->Handle(Window(SDL_WINDOWEVENT_MINIMIZED));  // still paused: not reported again
    EXPECT_TRUE(_pump->paused());
    EXPECT_TRUE(_engine.application().isPaused());
    _pump->Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(_pump->paused()) << "restored but still without focus";
    _pump->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(_pump->paused());
    // Four window events, yet only one pause and one resume reach the components.
    EXPECT_EQ(_pauses->calls, (std::vector<bool>{true, false}));
}

TEST_F(EventPumpTest, ClosingTheWindowOrTheGameQuittingEndsTheLoop) {
    EXPECT_FALSE(_pump->quit());
    SDL_Event other = Window(SDL_WINDOWEVENT_CLOSE);
    other.window.windowID = _window->id() + 1;  // another window's close is not ours
    _pump->Handle(other);
    EXPECT_FALSE(_pump->quit());
    _pump->Handle(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(_pump->quit());

    // The first pump already says quit, so a new one is needed to see that the application's own
    // Quit does it.
    el::sdl::EventPump fresh(_engine, *_window);
    EXPECT_FALSE(fresh.quit());
    _engine.application().Quit();
    EXPECT_TRUE(fresh.quit());
}

}  // namespace
}  // namespace exitlane::testing
