#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/main_thread_queue.h"
#include "engine/routine_scheduler.h"
#include "engine/ui_events.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace el {

/// The engine: one scene with its clocks, input, physics, timed routines and tweens, stepped a
/// frame at a time by a backend (the window or the headless runner). While it lives it is the
/// process's active engine (`Scene::Active()`).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return _scene; }
    Time& time() { return _time; }
    Input& input() { return _input; }
    Physics& physics() { return _physics; }
    Tweens& tweens() { return _tweens; }
    Application& application() { return _application; }
    Audio& audio() { return _audio; }
    RoutineScheduler& routines() { return _routines; }
    /// The interface's pointer events and the immediate-mode GUI.
    UiEvents& ui() { return _ui; }
    /// Tasks and background work handed back to the main thread.
    MainThreadQueue& mainThread() { return _mainThread; }

    /// Runs one frame of `realSeconds`: the tasks handed back to the main thread, physics steps
    /// and their contacts, first-frame steps, per-frame steps, timed routines and tweens, the GUI
    /// pass, then end-of-frame destruction.
    void Frame(double realSeconds);
    /// Reports pause or resume to every component.
    void SetPaused(bool paused);
    /// Called between the tweens and the end of the frame, where the backend draws.
    void SetRenderPass(std::function<void()> render) { _render = std::move(render); }

    /// Real seconds a backend that steps and draws only when something changes (the window, the
    /// page) may wait before the next frame. 0 while anything moves or has just changed: queued
    /// input, a new screen size, a transform moved, objects made, enabled or removed, a task or
    /// timed routine that ran, a running tween or particle burst, background work out, a
    /// component's Application::KeepAwake; the last two frames must have been still, so that a
    /// change made after a frame's drawing is drawn too. Otherwise the time until the next timed
    /// routine, posted task, sound's end or retry of a save that found the store busy falls due,
    /// or infinity when only input can change anything. The frame after the wait is given the whole
    /// time waited; its physics catches up in fixed steps as in any frame.
    double SecondsUntilNextFrame() const;

private:
    /// The components of the active objects in hierarchy order, taken again whenever the scene's
    /// structure has changed since, and the shorter lists the frame's passes walk.
    struct Snapshot {
        std::vector<Component*> all;
        /// Those of them whose class has the moment of its own.
        std::vector<Component*> fixedUpdate, update, gui;
        /// Those not started when it was taken, less those the first-frame pass has started since.
        std::vector<Component*> unstarted;
    };
    template <class Fn>
    void ForEachComponent(std::vector<Component*> Snapshot::*list, const Fn& fn);
    std::shared_ptr<Snapshot> ComponentSnapshot();

    Time _time;
    Input _input;
    Physics _physics;
    Tweens _tweens;
    Application _application;
    Audio _audio;  // before the scene, whose sources stop their voices as they go
    RoutineScheduler _routines{_time};
    Scene _scene{*this};
    UiEvents _ui;
    MainThreadQueue _mainThread;  // goes first, waiting for its workers while the scene lives
    std::function<void()> _render;
    double _physicsAccumulator = 0;
    int _stillFrames = 0;                     // frames in a row in which nothing changed
    int _screenWidth = 0, _screenHeight = 0;  // the input's screen size at the last frame
    std::uint64_t _seenMoves = 0;             // the transform clock at the end of the last frame
    unsigned _seenStructure = 0;              // the scene's structure version then
    std::shared_ptr<Snapshot> _snapshot;
    unsigned _snapshotVersion = 0;
};

}  // namespace el
