#pragma once
// A private X server for the desktop tests: Xvfb on a display number it picks itself.

#include <sys/types.h>

#include <memory>
#include <string>

namespace exitlane::testing {

/// Owns one Xvfb process; stops it when destroyed.
class XvfbServer {
public:
    /// Starts Xvfb with a 1080x1920 screen; nullptr with `why` set where none can be started.
    static std::unique_ptr<XvfbServer> Start(std::string& why);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// The DISPLAY value, ":N".
    const std::string& display() const { return _display; }

private:
    XvfbServer(pid_t pid, std::string display) : _pid(pid), _display(std::move(display)) {}
    pid_t _pid;
    std::string _display;
};

}  // namespace exitlane::testing
