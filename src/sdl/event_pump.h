#pragma once
// Turns the window's SDL events into the engine's pointer and back-key input, pause and resume,
// size changes and the request to quit.

#include <cstdint>

#include "platform/math.h"
#include "sdl/window.h"

union SDL_Event;

namespace el {
class Engine;
}

namespace el::sdl {

/// Feeds one engine from one window's events. The mouse and the first finger down both drive the
/// primary pointer, in drawable pixels with the origin at the bottom-left; Escape and the Android
/// back key are the back key. A minimised, hidden or unfocused window pauses the application;
/// restoring, showing or refocusing it resumes it.
class EventPump {
public:
    EventPump(Engine& engine, const Window& window);

    /// Handles every event waiting (none when nothing happened), or waits up to `waitMs` for the
    /// first one when `waitMs` > 0. True when there was an event.
    bool Poll(int waitMs = 0);
    /// Handles one event.
    void Handle(const SDL_Event& event);

    /// The window was closed or the game asked to quit.
    bool quit() const;
    bool paused() const { return _paused; }
    /// The drawable size changed since the last call (also true on the first call).
    bool TakeResized();
    /// The window needs drawing again (exposed) since the last call.
    bool TakeExposed();

private:
    Vec2 ToPixels(int x, int y) const;
    void UpdatePause();

    Engine& _engine;
    const Window& _window;
    bool _closed = false;
    bool _minimised = false;
    bool _focusLost = false;
    bool _paused = false;
    bool _resized = true;
    bool _exposed = false;
    bool _fingerDown = false;
    std::int64_t _finger = 0;
};

}  // namespace el::sdl
