#pragma once

#include <vector>

#include "platform/handle.h"
#include "platform/routine.h"

namespace el {

class Component;
class Time;

/// Resumes the timed routines of every component, once per frame, and ends those whose component
/// has been destroyed or that were stopped.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();

    /// Takes over the routine and runs it up to its first wait.
    void Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    /// Resumes every routine whose wait is over; returns how many it resumed.
    int Update();
    /// Real seconds until the first routine's wait is over (0 for one waiting a frame); infinity
    /// when none waits, or when all wait on game time and the time scale is 0.
    double SecondsUntilDue() const;
    const Time& time() const { return _time; }
    int count() const { return static_cast<int>(_entries.size()); }

private:
    struct Entry {
        const Component* owner;
        Handle<Component> alive;
        Routine::HandleType handle;
    };
    bool Ready(const Routine::promise_type& p) const;
    void Sweep();

    const Time& _time;
    std::vector<Entry> _entries;
};

}  // namespace el
