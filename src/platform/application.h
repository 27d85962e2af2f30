#pragma once
// The application: quitting and the paused state.

namespace el {

/// What the game may ask of the running application. Backends read `quitRequested` and report
/// pause and resume through the engine (every component's OnApplicationPause).
class Application {
public:
    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    bool isPaused() const { return _paused; }
    /// Asks for the next frame without delay. A component whose Update changes what is shown
    /// without moving a transform (a countdown's text), or watches the clock for a moment of its
    /// own, calls it in every frame it does so: the window and the page step and draw nothing
    /// while the scene is still and no timer is due.
    void KeepAwake() { _keepAwake = true; }

private:
    friend class Engine;
    bool _quitRequested = false;
    bool _paused = false;
    bool _keepAwake = false;
};

}  // namespace el
