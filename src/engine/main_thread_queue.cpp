/*
 * Holds timed tasks and background work until a frame drains them on the main thread. Both kinds
 * draw their place from one counter, so Drain can merge them into a single list, sort it and run
 * it. The two free functions at the end feed the queue of the active scene's engine, stamping each
 * entry with the current frame so that it waits for a later one.
 */
#include "engine/main_thread_queue.h"

#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "platform/main_thread.h"

namespace el {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser page built without workers has no second thread: the work runs on the main thread
// when its answer is due.
constexpr std::launch kBackground = std::launch::deferred;
#else
constexpr std::launch kBackground = std::launch::async;
#endif

}  // namespace

void MainThreadQueue::Post(std::function<void()> task, double dueTime, std::uint64_t frame) {
    _tasks.push_back({std::move(task), dueTime, frame, _nextOrder++});
}

void MainThreadQueue::Start(std::function<std::function<void()>()> work, std::uint64_t frame) {
    _work.push_back({std::async(kBackground, std::move(work)), frame, _nextOrder++});
}

double MainThreadQueue::SecondsUntilDue(double now) const {
    if (!_work.empty())
        return 0;
    double first = std::numeric_limits<double>::infinity();
    for (const Task& t : _tasks)
        first = std::min(first, t.dueTime - now);
    // An overdue task gives a negative wait, which becomes 0.
    return std::max(first, 0.0);
}

int MainThreadQueue::Drain(double now, std::uint64_t frame) {
    // Landed work becomes a task due now, keeping the place it was started in.
    std::vector<Task> due;
    std::erase_if(_work, [&](Work& w) {
        if (w.afterFrame >= frame)
            return false;
        // get() blocks until the work has finished, or runs it right here when its launch was
        // deferred.
        due.push_back({w.answer.get(), now, w.afterFrame, w.order});
        return true;
    });
    std::erase_if(_tasks, [&](Task& t) {
        if (t.afterFrame >= frame || t.dueTime > now + 1e-9)
            return false;
        due.push_back(std::move(t));
        return true;
    });
    // Landed work counts as due now, so at 1.5 a task due at 1.0 runs before it; equal times fall
    // back to queueing order.
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    // Runs from the local list, since a task may post another and grow _tasks meanwhile.
    for (Task& task : due)
        if (task.run)
            task.run();
    return static_cast<int>(due.size());
}

void PostToMainThread(std::function<void()> task, double delaySeconds) {
    // With no active scene the task is dropped.
    if (Scene* scene = Scene::Active()) {
        Engine& engine = scene->engine();
        engine.mainThread().Post(std::move(task),
                                 engine.time().realtimeSinceStartup() + std::max(0.0, delaySeconds),
                                 engine.time().frameCount());
    }
}

void StartBackground(std::function<std::function<void()>()> work) {
    if (Scene* scene = Scene::Active()) {
        Engine& engine = scene->engine();
        engine.mainThread().Start(std::move(work), engine.time().frameCount());
    }
}

}  // namespace el
