#include "engine/engine.h"

#include <algorithm>
#include <vector>

#include "platform/particles.h"
#include "platform/prefs.h"
#include "platform/transform.h"

namespace el {

Engine::Engine() = default;
Engine::~Engine() = default;

namespace {

void CollectComponents(const GameObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf())
        return;
    for (auto& c : object.components())
        out.push_back(c.get());
    for (auto& child : object.children())
        CollectComponents(*child, out);
}

}  // namespace

std::shared_ptr<Engine::Snapshot> Engine::ComponentSnapshot() {
    if (!_snapshot || _snapshotVersion != _scene._structureVersion) {
        auto taken = std::make_shared<Snapshot>();
        for (auto& root : _scene.roots())
            CollectComponents(*root, taken->all);
        for (Component* c : taken->all) {
            if (c->_moments & Component::kFixedUpdate)
                taken->fixedUpdate.push_back(c);
            if (c->_moments & Component::kUpdate)
                taken->update.push_back(c);
            if (c->_moments & Component::kOnGUI)
                taken->gui.push_back(c);
            if (!c->_started)
                taken->unstarted.push_back(c);
        }
        _snapshot = std::move(taken);
        _snapshotVersion = _scene._structureVersion;
    }
    return _snapshot;
}

template <class Fn>
void Engine::ForEachComponent(std::vector<Component*> Snapshot::*list, const Fn& fn) {
    // A snapshot in hierarchy order: objects made during the pass are seen by the next pass, and
    // nothing is freed before the end of the frame. The pass holds its own snapshot, so a pass
    // started from within it may take a newer one.
    std::shared_ptr<const Snapshot> snapshot = ComponentSnapshot();
    // isActiveAndEnabled without the walk up the hierarchy: the state OnEnable and OnDisable
    // last reported follows every change of it at once, except a destruction still pending.
    for (Component* c : (*snapshot).*list)
        if (c->_activeAndEnabled && !c->_destroying)
            fn(*c);
}

void Engine::Frame(double realSeconds) {
    bool changed = _input.hasQueued() || _input.screenWidth() != _screenWidth ||
                   _input.screenHeight() != _screenHeight;
    _screenWidth = _input.screenWidth();
    _screenHeight = _input.screenHeight();
    _application._keepAwake = false;

    double scaled = realSeconds * _time._timeScale;
    _time._unscaledDeltaTime = realSeconds;
    _time._deltaTime = scaled;
    _time._time += scaled;
    _time._realtime += realSeconds;
    ++_time._frameCount;

    _input.BeginFrame();
    _ui.ProcessPointer(_scene, _input);  // the interface takes its presses before play
    _audio.Advance(realSeconds);
    changed = _mainThread.Drain(_time._realtime, _time._frameCount) > 0 || changed;
    Prefs().RetryWrites();  // a save that found the store busy, off the frame that made it

    _physicsAccumulator += scaled;
    while (_physicsAccumulator + 1e-9 >= Time::kFixedStep) {
        _physicsAccumulator -= Time::kFixedStep;
        ForEachComponent(&Snapshot::fixedUpdate, [](Component& c) { c.FixedUpdate(); });
        _physics.Step();
    }

    {
        // The components started here leave the list of the snapshot they were found in.
        std::shared_ptr<Snapshot> snapshot = ComponentSnapshot();
        ForEachComponent(&Snapshot::unstarted, [](Component& c) {
            if (!c._started) {
                c._started = true;
                c.Start();
            }
        });
        std::erase_if(snapshot->unstarted, [](const Component* c) { return c->_started; });
    }
    ForEachComponent(&Snapshot::update, [](Component& c) {
        if (c._started)
            c.Update();
    });
    changed = _routines.Update() > 0 || changed;
    _tweens.Update(static_cast<float>(scaled), static_cast<float>(realSeconds));
    if (_render)
        _render();
    _ui.BeginGui(_input);
    ForEachComponent(&Snapshot::gui, [](Component& c) { c.OnGUI(); });
    _scene.EndOfFrame();

    // Moves and changes of the scene since the last frame ended count too, even those made
    // between frames.
    changed = changed || _application._keepAwake || Transform::Now() != _seenMoves ||
              _scene._structureVersion != _seenStructure;
    _seenMoves = Transform::Now();
    _seenStructure = _scene._structureVersion;
    _stillFrames = changed ? 0 : _stillFrames + 1;
}

double Engine::SecondsUntilNextFrame() const {
    if (_stillFrames < 2 || _tweens.activeCount() > 0)
        return 0;
    for (const ParticleEffect* effect : _scene.FindObjectsOfType<ParticleEffect>())
        if (effect->isActiveAndEnabled() && effect->isPlaying())
            return 0;
    return std::min({_routines.SecondsUntilDue(), _mainThread.SecondsUntilDue(_time._realtime),
                     _audio.SecondsUntilAVoiceEnds(), Prefs().SecondsUntilRetry()});
}

void Engine::SetPaused(bool paused) {
    _application._paused = paused;
    _audio.SetPaused(paused);
    ForEachComponent(&Snapshot::all, [&](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace el
