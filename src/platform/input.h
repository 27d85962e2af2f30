#pragma once
// Pointer and key input for the current frame.

#include <vector>

#include "platform/math.h"

namespace el {

/// The primary pointer (mouse button 0 or the first touch) and the back key, as seen in the
/// current frame. Positions are pixels with the origin at the bottom-left of the screen. Backends
/// queue what happened since the last frame; the engine applies the queue at the start of each
/// frame, so a press and a release queued together are both seen in one frame.
class Input {
public:
    /// The primary pointer went down this frame.
    bool GetMouseButtonDown(int button) const { return button == 0 && _down; }
    /// The primary pointer is held.
    bool GetMouseButton(int button) const { return button == 0 && _held; }
    /// The primary pointer went up this frame.
    bool GetMouseButtonUp(int button) const { return button == 0 && _up; }
    Vec2 mousePosition() const { return _position; }
    /// The back key (Escape, the Android back button) went down this frame.
    bool backKeyDown() const { return _back; }

    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height);

    // Backend side: queue what happened since the last frame.
    void QueuePress(Vec2 position);
    void QueueMove(Vec2 position);
    void QueueRelease(Vec2 position);
    void QueueRelease();
    void QueueBack();

    /// Something happened since the last frame that the next one is to see.
    bool hasQueued() const { return !_queue.empty(); }
    /// Applies the queue; called by the engine at the start of a frame.
    void BeginFrame();

    /// Marks this frame's press as taken by the interface, so that play does not also see it.
    void ConsumePress() { _down = false; }

private:
    enum class Kind { Press, Move, Release, Back };
    struct Queued {
        Kind kind;
        Vec2 position;
    };

    std::vector<Queued> _queue;
    bool _down = false, _held = false, _up = false, _back = false;
    Vec2 _position;
    int _screenWidth = 1080, _screenHeight = 1920;
};

}  // namespace el
