#pragma once
// Frame time, the game clock, the time scale and the target frame rate.

#include <cstdint>

namespace el {

/// The engine's clocks for the current frame. Game time and frame time are scaled by `timeScale`;
/// the real-time values are not.
class Time {
public:
    /// Length of one physics step in game seconds.
    static constexpr double kFixedStep = 0.02;

    /// Scaled seconds since the previous frame.
    float deltaTime() const { return static_cast<float>(_deltaTime); }
    float unscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    /// Scaled seconds since the engine started.
    double time() const { return _time; }
    double realtimeSinceStartup() const { return _realtime; }
    std::uint64_t frameCount() const { return _frameCount; }

    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    /// Frames per second the backend aims for; 0 leaves it to the backend.
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

private:
    friend class Engine;

    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _time = 0;
    double _realtime = 0;
    std::uint64_t _frameCount = 0;
    float _timeScale = 1;
    int _targetFrameRate = 0;
};

}  // namespace el
