#pragma once
// Work handed back to the main thread: later tasks, and work done on a worker thread whose result
// the main thread takes up.
//
//   el::PostToMainThread([handle] { if (handle) handle->Tick(); }, 2.0);   // two seconds on
//   el::RunInBackground<bool>([path] { return ReadFile(path); },
//                             [](bool ok) { el::log::Info("read: {}", ok); });
//
// Both run at the start of a frame of the running engine, before its physics steps, in the order
// they fell due. Background work lands on the frame after the one that started it: that frame
// waits for the worker if it has not finished yet, so a run plays the same way on every machine.
// Tasks and work of an engine that goes away are dropped with it (a worker still running is
// waited for). Posting with no engine running drops the task; call these from the main thread.

#include <functional>
#include <memory>

namespace el {

/// Runs `task` at the start of a later frame, once at least `delaySeconds` of real time (unscaled,
/// standing still while the application is paused) have passed; the next frame when 0.
void PostToMainThread(std::function<void()> task, double delaySeconds = 0);

/// Runs `work` on a worker thread; its result comes back as a task for the main thread. The
/// answered task runs at the start of the next frame.
void StartBackground(std::function<std::function<void()>()> work);

/// Runs `work` on a worker thread, then `done` with its result on the main thread at the start of
/// the next frame.
template <class Result>
void RunInBackground(std::function<Result()> work, std::function<void(Result)> done) {
    StartBackground([work = std::move(work), done = std::move(done)]() -> std::function<void()> {
        auto result = std::make_shared<Result>(work());
        return [done, result] { done(std::move(*result)); };
    });
}

}  // namespace el
