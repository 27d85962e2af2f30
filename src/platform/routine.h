#pragma once
// Timed routines: C++20 coroutines that a component runs on the main thread.
//
//   el::Routine Blink() {
//       co_await el::Wait(0.25f);   // scaled game time, at least one frame
//       co_await el::NextFrame();
//   }
//   StartCoroutine(Blink());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace el {

class RoutineScheduler;

/// A running timed routine. It is started by Component::StartCoroutine, which takes it over.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double wakeTime = 0;          // resume once the clock reaches this...
        bool realtime = false;        // ...the unscaled clock when set
        std::uint64_t wakeFrame = 0;  // ...and not before this frame

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle)
                _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle)
            _handle.destroy();
    }

    /// Gives up ownership of the coroutine (to the scheduler).
    HandleType Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(HandleType h) : _handle(h) {}
    HandleType _handle;
};

/// Awaitable: resume after `seconds` of game time (scaled by the time scale), at least one frame.
struct Wait {
    constexpr explicit Wait(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

/// Awaitable: resume after `seconds` of real time, whatever the time scale.
struct WaitRealtime {
    constexpr explicit WaitRealtime(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

/// Awaitable: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

}  // namespace el
