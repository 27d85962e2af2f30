/*
 * Turns SDL events into the engine's pointer and back input, and keeps what the window reports as
 * flags for its owner to ask about. Poll drains the queue and passes each event to Handle, which
 * queues input at once but only notes closing, resizing and exposure. Those notes are read
 * afterwards through quit and the two Take methods. Minimising and focus loss are tracked apart
 * and merged into one pause state, which is passed to the engine when it changes.
 */
#include "sdl/event_pump.h"

#include <SDL.h>

#include <utility>

#include "engine/engine.h"

namespace el::sdl {

EventPump::EventPump(Engine& engine, const Window& window) : _engine(engine), _window(window) {}

// With a positive waitMs this blocks for the first event, at most that long, then empties the
// queue without waiting. With 0 or less it only empties the queue. The answer is true for events
// that Handle ignores too.
bool EventPump::Poll(int waitMs) {
    SDL_Event event;
    bool any = false;
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs)) {
        Handle(event);
        any = true;
    }
    while (SDL_PollEvent(&event)) {
        Handle(event);
        any = true;
    }
    return any;
}

bool EventPump::quit() const {
    return _closed || _engine.application().quitRequested();
}

// Reading clears the flag, so several size changes between two calls are reported once, and a
// second caller would miss them.
bool EventPump::TakeResized() {
    return std::exchange(_resized, false);
}

bool EventPump::TakeExposed() {
    return std::exchange(_exposed, false);
}

// SDL gives mouse positions in window points from the top, while the input wants drawable pixels
// from the bottom; the two sizes differ on high-density screens. For 400x800 points and 800x1600
// pixels, point (10, 0) becomes (21, 1599). A zero point size falls back to a scale of 1, avoiding
// a division by zero.
Vec2 EventPump::ToPixels(int x, int y) const {
    render::PixelSize points = _window.pointSize();
    render::PixelSize pixels = _window.drawableSize();
    float sx = points.width > 0 ? static_cast<float>(pixels.width) / points.width : 1;
    float sy = points.height > 0 ? static_cast<float>(pixels.height) / points.height : 1;
    // The centre of the pixel under the pointer, counted from the bottom.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(pixels.height) - (static_cast<float>(y) + 0.5f) * sy};
}

void EventPump::Handle(const SDL_Event& event) {
    Input& input = _engine.input();
    switch (event.type) {
        case SDL_QUIT:
            _closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != _window.id())
                break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _closed = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    _minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    _minimised = false;
                    break;
                // Kept apart from the minimised flag, so that a window restored without focus
                // stays paused until it gains focus too.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _focusLost = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focusLost = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    _resized = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    _exposed = true;
                    break;
                default:
                    break;
            }
            UpdatePause();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _minimised = true;
            UpdatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _minimised = false;
            UpdatePause();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches reach us as finger events; SDL's mouse copies of them are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            input.QueuePress(ToPixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            input.QueueMove(ToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            input.QueueRelease(ToPixels(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // A finger is adopted only while none is down. A second finger fails the id check, and
            // if it is still held after the first lifts, its motion is dropped because no finger
            // counts as down; it must touch anew to become the pointer.
            if (event.type == SDL_FINGERDOWN && !_fingerDown) {
                _fingerDown = true;
                _finger = f.fingerId;
            } else if (!_fingerDown || f.fingerId != _finger) {
                break;  // only the first finger down is the pointer
            }
            render::PixelSize pixels = _window.drawableSize();
            // Finger positions come as fractions of the window from the top left, so they scale
            // straight to pixels and y is flipped: 0.25 on a height of 1600 gives 1200.
            Vec2 at{f.x * static_cast<float>(pixels.width),
                    (1 - f.y) * static_cast<float>(pixels.height)};
            if (event.type == SDL_FINGERDOWN)
                input.QueuePress(at);
            else if (event.type == SDL_FINGERMOTION)
                input.QueueMove(at);
            else {
                input.QueueRelease(at);
                _fingerDown = false;
            }
            break;
        }
        case SDL_KEYDOWN:
            // A held key repeats its down event; skipping the repeats makes one press go back one
            // step.
            if (event.key.repeat)
                break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                input.QueueBack();
            break;
        default:
            break;
    }
}

void EventPump::UpdatePause() {
    bool paused = _minimised || _focusLost;
    // The engine hears only of changes. If minimising also takes the focus, two events arrive but
    // one pause is sent, and regaining focus while still minimised sends nothing.
    if (paused == _paused)
        return;
    _paused = paused;
    _engine.SetPaused(paused);
}

}  // namespace el::sdl
