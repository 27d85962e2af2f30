#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <vector>

namespace el {

/// The tasks and background work waiting for the main thread of one engine (platform/
/// main_thread.h). The engine drains it at the start of every frame; work still running on a
/// worker is waited for when the queue goes away.
class MainThreadQueue {
public:
    /// Queues `task` for the first frame after `frame` whose real time has reached `dueTime`.
    void Post(std::function<void()> task, double dueTime, std::uint64_t frame);
    /// Starts `work` on a worker thread; its answer runs on the first frame after `frame`.
    void Start(std::function<std::function<void()>()> work, std::uint64_t frame);
    /// Runs, in the order they fell due, the tasks due at `frame` and real time `now`, waiting for
    /// the background work that lands on this frame. Tasks queued meanwhile wait for a later frame.
    /// Returns how many ran.
    int Drain(double now, std::uint64_t frame);
    /// Real seconds from `now` until the next frame has something to run: 0 while background
    /// work is out (that frame waits for it), infinity when nothing is queued.
    double SecondsUntilDue(double now) const;

    int pendingCount() const { return static_cast<int>(_tasks.size() + _work.size()); }

private:
    struct Task {
        std::function<void()> run;
        double dueTime;
        std::uint64_t afterFrame;
        std::uint64_t order;
    };
    struct Work {
        std::future<std::function<void()>> answer;
        std::uint64_t afterFrame;
        std::uint64_t order;
    };
    std::vector<Task> _tasks;
    std::vector<Work> _work;
    std::uint64_t _nextOrder = 0;
};

}  // namespace el
