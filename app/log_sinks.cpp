#include "log_sinks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

namespace exitlane {

namespace {

/// An open file descriptor, closed with its last owner.
struct OpenFile {
    explicit OpenFile(int f) : fd(f) {}
    int fd;
    ~OpenFile() { ::close(fd); }
};

/// Writes all of `text`, unless the file refuses it (a log line has nowhere else to go).
void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

LogSinks::~LogSinks() {
    for (int token : _tokens)
        el::log::RemoveSink(token);
}

void LogSinks::AddStandardError() {
    _tokens.push_back(el::log::AddSink([](el::LogLevel level, std::string_view text) {
        std::cerr << el::LogLevelName(level) << ": " << text << '\n';
    }));
}

void LogSinks::AddLogFile(const std::filesystem::path& folder,
                          const std::vector<EarlyLine>& earlier) {
    std::filesystem::path path = folder / "exitlane.log";
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        el::log::Error("Log file {} could not be opened: {}", path.string(), std::strerror(errno));
        return;
    }
    auto file = std::make_shared<OpenFile>(fd);
    auto write = [file](el::LogLevel level, std::string_view text) {
        // One write a line, so that lines of two runs sharing the file do not interleave.
        WriteAll(file->fd, std::string(el::LogLevelName(level)) + ' ' + std::string(text) + '\n');
    };
    for (const EarlyLine& line : earlier)
        write(line.level, line.text);
    _tokens.push_back(el::log::AddSink(write));
}

}  // namespace exitlane
