/*
 * Turns queued pointer and back events into the state of one frame. Several may be queued between
 * frames; BeginFrame clears the one-frame flags, then replays the events in order, while the held
 * state and position carry over.
 */
#include "platform/input.h"

namespace el {

void Input::SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
}

void Input::QueuePress(Vec2 position) {
    _queue.push_back({Kind::Press, position});
}
void Input::QueueMove(Vec2 position) {
    _queue.push_back({Kind::Move, position});
}
void Input::QueueRelease(Vec2 position) {
    _queue.push_back({Kind::Release, position});
}
void Input::QueueRelease() {
    QueueRelease(_queue.empty() ? _position : _queue.back().position);
}
void Input::QueueBack() {
    _queue.push_back({Kind::Back, _position});
}

void Input::BeginFrame() {
    _down = _up = _back = false;
    for (const Queued& q : _queue) {
        switch (q.kind) {
            case Kind::Press:
                _down = _held = true;
                _position = q.position;
                break;
            case Kind::Move:
                _position = q.position;
                break;
            case Kind::Release:
                // A press and release in one batch set both down and up and leave held false, so a
                // quick tap is not lost. A release with no press before it only moves the
                // position.
                if (_held || _down)
                    _up = true;
                _held = false;
                _position = q.position;
                break;
            case Kind::Back:
                _back = true;
                break;
        }
    }
    _queue.clear();
}

}  // namespace el
