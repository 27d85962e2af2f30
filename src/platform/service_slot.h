#pragma once
// The process's one service of each kind (its clock, its store, its analytics...): start-up
// installs it, the game reaches it through the accessor of its header (LocalClock(), Prefs(),
// Analytics()...), and a test installs its own for the test's scope.
//
//   el::ScopedInstall<el::Clock> clock(std::make_unique<el::ManualClock>(start, 0));

#include <memory>
#include <utility>

namespace el {

/// Holds the installed service of type T, one slot per type for the whole process. The accessor
/// that reaches it names the default, made on first use while nothing is installed.
template <class T>
class ServiceSlot {
public:
    /// The installed service; while there is none, installs what `makeDefault()` answers first.
    template <class MakeDefault>
    static T& Get(MakeDefault makeDefault) {
        std::unique_ptr<T>& service = Stored();
        if (!service)
            service = makeDefault();
        return *service;
    }

    /// Installs `service` (nullptr: the default again on next use); answers the one it replaces.
    static std::unique_ptr<T> Install(std::unique_ptr<T> service) {
        std::swap(Stored(), service);
        return service;
    }

private:
    // Made on first use, so that it goes at exit before what was made earlier (a folder's lock).
    static std::unique_ptr<T>& Stored() {
        static std::unique_ptr<T> service;
        return service;
    }
};

/// Installs a service of type T for its own lifetime and then puts back the one it replaced:
/// a test's fixture holds one per service it changes, so no test leaves a global changed.
template <class T>
class ScopedInstall {
public:
    /// Installs `service`; nullptr gives the scope a fresh default, made on first use.
    explicit ScopedInstall(std::unique_ptr<T> service)
        : _previous(ServiceSlot<T>::Install(std::move(service))) {}
    ~ScopedInstall() { ServiceSlot<T>::Install(std::move(_previous)); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    std::unique_ptr<T> _previous;
};

}  // namespace el
