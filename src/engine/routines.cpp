/*
 * Runs coroutines across frames: awaiting a wait records in the promise when to wake, and the
 * scheduler's per-frame update resumes those that are due. The scheduler owns the coroutine frames
 * and destroys each when it finishes, is stopped, loses its component or outlives the scheduler. A
 * resumed routine may start or stop others, so entries are only nulled in place and are erased at
 * the end of an update.
 */
#include "engine/routine_scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/component.h"
#include "platform/time.h"

namespace el {

void Wait::await_suspend(Routine::HandleType h) const {
    auto& p = h.promise();
    const Time& time = p.scheduler->time();
    p.realtime = false;
    p.wakeTime = time.time() + seconds;
    // At least one frame passes even for a wait of 0 seconds. `Wait` of 0.5 at time 10 in frame
    // 600 wakes at time 10.5 or later, and not before frame 601.
    p.wakeFrame = time.frameCount() + 1;
}

void WaitRealtime::await_suspend(Routine::HandleType h) const {
    auto& p = h.promise();
    const Time& time = p.scheduler->time();
    p.realtime = true;
    p.wakeTime = time.realtimeSinceStartup() + seconds;
    p.wakeFrame = time.frameCount() + 1;
}

void NextFrame::await_suspend(Routine::HandleType h) const {
    auto& p = h.promise();
    p.realtime = false;
    // Leaves the frame number to decide, and makes the remaining time come out as 0 or less.
    p.wakeTime = 0;
    p.wakeFrame = p.scheduler->time().frameCount() + 1;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e.handle)
            e.handle.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::HandleType h = routine.Release();
    if (!h)
        return;
    // Set before the first resume, because `await_suspend` reads the clock through it.
    h.promise().scheduler = this;
    _entries.push_back({&owner, Handle<Component>(owner), h});
    h.resume();
    if (h.done()) {
        // Searched by handle because the routine may have started others, and growing the vector
        // moves the entries.
        for (auto& e : _entries)
            if (e.handle == h)
                e.handle = nullptr;
        h.destroy();
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : _entries)
        if (e.owner == &owner && e.handle) {
            e.handle.destroy();
            // Nulled, not erased, since `Update` may be walking the entries by index.
            e.handle = nullptr;
        }
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
    if (_time.frameCount() < p.wakeFrame)
        return false;
    double now = p.realtime ? _time.realtimeSinceStartup() : _time.time();
    // The tolerance absorbs rounding in summed times, so a wait is not held a frame longer for a
    // tiny shortfall.
    return now + 1e-9 >= p.wakeTime;
}

double RoutineScheduler::SecondsUntilDue() const {
    double first = std::numeric_limits<double>::infinity();
    for (const Entry& e : _entries) {
        if (!e.handle)
            continue;
        const Routine::promise_type& p = e.handle.promise();
        if (p.realtime)
            first = std::min(first, p.wakeTime - _time.realtimeSinceStartup());
        else if (_time.timeScale() > 0)
            first = std::min(first, (p.wakeTime - _time.time()) / _time.timeScale());
    }
    return std::max(first, 0.0);
}

int RoutineScheduler::Update() {
    int resumed = 0;
    // Routines started while this runs wait for their next frame, so only the ones present now
    // are looked at.
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Routine::HandleType h = _entries[i].handle;
        if (!h)
            continue;
        // Tested before resuming, so a routine never runs on behalf of a destroyed component.
        if (!_entries[i].alive) {
            h.destroy();
            _entries[i].handle = nullptr;
            continue;
        }
        if (!Ready(h.promise()))
            continue;
        ++resumed;
        h.resume();
        if (h.done()) {
            for (auto& e : _entries)
                if (e.handle == h)
                    e.handle = nullptr;
            h.destroy();
        }
    }
    Sweep();
    return resumed;
}

void RoutineScheduler::Sweep() {
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
}

}  // namespace el
