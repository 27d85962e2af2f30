/*
 * Starts an Xvfb child for a test and stops it when the fixture is destroyed. The child reports
 * its display number through a pipe; `SetUp` waits for that line before it sets DISPLAY, so
 * clients do not start too early. `_pid` is set only after success, and the destructor relies on
 * that.
 */
#include "support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace exitlane::testing {

void XvfbTest::SetUp() {
    int fds[2];
    if (pipe(fds) != 0)
        GTEST_SKIP() << "no X server: cannot make a pipe for Xvfb";
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        GTEST_SKIP() << "no X server: cannot fork for Xvfb";
    }
    if (pid == 0) {
        close(fds[0]);
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::string fd = std::to_string(fds[1]);
        // -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Leaves the child as the only writer, so `read` returns 0 if Xvfb exits early instead of
    // waiting out the time limit.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Only idle polls count, 100 ms each, so a silent server is given about ten seconds. The
    // number may arrive in pieces; the newline marks it complete.
    for (int waited = 0; waited < 10000 && number.find('\n') == std::string::npos;) {
        if (poll(&p, 1, 100) <= 0) {
            waited += 100;
            continue;
        }
        char buffer[16];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;  // Xvfb ended without giving a display
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        // The child is reaped here because `_pid` is still 0 and the destructor will do nothing.
        // Exit code 127 is the one the child uses when `execlp` fails.
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        GTEST_SKIP() << "no X server: "
                     << (WIFEXITED(status) && WEXITSTATUS(status) == 127
                             ? "Xvfb is not installed"
                             : "Xvfb did not start (no free display, or it failed)");
    }
    // Drops the newline, so "97\n" becomes DISPLAY ":97".
    number.pop_back();
    _pid = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

XvfbTest::~XvfbTest() {
    if (_pid <= 0)
        return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
}

}  // namespace exitlane::testing
