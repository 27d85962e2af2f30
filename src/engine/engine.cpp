#include "engine/engine.h"

#include <vector>

namespace el {

Engine::Engine() = default;
Engine::~Engine() = default;

void Engine::ForEachComponent(const std::function<void(Component&)>& fn) {
    // A snapshot in hierarchy order: objects made during the pass are seen next frame, and
    // nothing is freed before the end of the frame.
    std::vector<Component*> all;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!o.activeSelf())
            return;
        for (auto& c : o.components())
            all.push_back(c.get());
        for (auto& child : o.children())
            collect(*child);
    };
    for (auto& root : _scene.roots())
        collect(*root);
    for (Component* c : all)
        if (c->isActiveAndEnabled())
            fn(*c);
}

void Engine::Frame(double realSeconds) {
    double scaled = realSeconds * _time._timeScale;
    _time._unscaledDeltaTime = realSeconds;
    _time._deltaTime = scaled;
    _time._time += scaled;
    _time._realtime += realSeconds;
    ++_time._frameCount;

    _input.BeginFrame();
    _ui.ProcessPointer(_scene, _input);  // the interface takes its presses before play
    _audio.Advance(realSeconds);
    _mainThread.Drain(_time._realtime, _time._frameCount);

    _physicsAccumulator += scaled;
    while (_physicsAccumulator + 1e-9 >= Time::kFixedStep) {
        _physicsAccumulator -= Time::kFixedStep;
        ForEachComponent([](Component& c) { c.FixedUpdate(); });
        _physics.Step(static_cast<float>(Time::kFixedStep));
    }

    ForEachComponent([](Component& c) {
        if (!c._started) {
            c._started = true;
            c.Start();
        }
    });
    ForEachComponent([](Component& c) {
        if (c._started)
            c.Update();
    });
    _routines.Update();
    _tweens.Update(static_cast<float>(scaled), static_cast<float>(realSeconds));
    if (_render)
        _render();
    _ui.BeginGui(_input);
    ForEachComponent([](Component& c) { c.OnGUI(); });
    _scene.EndOfFrame();
}

void Engine::SetPaused(bool paused) {
    _application._paused = paused;
    _audio.SetPaused(paused);
    ForEachComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace el
