#pragma once
// The real `exitlane` binary run as a child process, with its output and errors kept apart.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace exitlane::testing {

/// How one run ended.
struct ExitlaneRun {
    /// The exit code; -1 when a signal ended it.
    int code = -1;
    /// The signal that ended it, 0 when it exited.
    int signal = 0;
    std::string out, err;
};

struct ExitlaneOptions {
    /// NAME=VALUE is set for the run; a bare NAME is removed from its environment.
    std::vector<std::string> environment = {};
    /// Standard output goes to this file instead of being kept (for example /dev/full).
    std::string outputFile = {};
    /// A command that runs the binary (for example setpriv with another user).
    std::vector<std::string> launcher = {};
};

/// Starts `exitlane ARGS` with nothing on standard input and SIGINT and SIGTERM at their default
/// effect; `Wait` gives how it ended. A run still going when this goes is killed.
class ExitlaneProcess {
public:
    explicit ExitlaneProcess(const std::vector<std::string>& args,
                             const ExitlaneOptions& options = {}) {
        std::vector<std::string> words = options.launcher;
        words.push_back(EXITLANE_BINARY);
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);

        std::vector<std::string> env = Environment(options.environment);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        _outFile = TempName();
        _errFile = TempName();
        std::string out = options.outputFile.empty() ? _outFile : options.outputFile;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_TRUNC, 0);
        posix_spawn_file_actions_addopen(&files, 2, _errFile.c_str(), O_WRONLY | O_TRUNC, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        if (posix_spawnp(&_pid, argv[0], &files, &attributes, argv.data(), envp.data()) != 0)
            _pid = 0;
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
    }
    ~ExitlaneProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        ::unlink(_outFile.c_str());
        ::unlink(_errFile.c_str());
    }
    ExitlaneProcess(const ExitlaneProcess&) = delete;
    ExitlaneProcess& operator=(const ExitlaneProcess&) = delete;

    pid_t pid() const { return _pid; }

    /// Waits for the run to end; one still going after `timeout` is killed (and reads as ended
    /// by SIGKILL).
    ExitlaneRun Wait(std::chrono::seconds timeout = std::chrono::seconds(120)) {
        ExitlaneRun run;
        if (_pid <= 0)
            return run;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (::waitpid(_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(_pid, SIGKILL);
                ::waitpid(_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        _pid = 0;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        run.out = Read(_outFile);
        run.err = Read(_errFile);
        return run;
    }

private:
    static std::vector<std::string> Environment(const std::vector<std::string>& changes) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        for (const std::string& change : changes) {
            std::string name = change.substr(0, change.find('='));
            std::erase_if(env, [&](const std::string& e) { return e.starts_with(name + "="); });
            if (change.find('=') != std::string::npos)
                env.push_back(change);
        }
        return env;
    }
    static std::string TempName() {
        std::string name = "/tmp/exitlane-run-XXXXXX";
        ::close(::mkstemp(name.data()));
        return name;
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    pid_t _pid = 0;
    std::string _outFile, _errFile;
};

/// Runs `exitlane ARGS` to its end.
inline ExitlaneRun RunExitlane(const std::vector<std::string>& args,
                               const ExitlaneOptions& options = {}) {
    return ExitlaneProcess(args, options).Wait();
}

}  // namespace exitlane::testing
