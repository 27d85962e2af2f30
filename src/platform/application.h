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

private:
    friend class Engine;
    bool _quitRequested = false;
    bool _paused = false;
};

}  // namespace el
