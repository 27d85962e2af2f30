#include "log_sinks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <memory>

#include "engine/data_file.h"
#include "engine/write_all.h"

namespace exitlane {

namespace {

/// An open file descriptor, closed with its last owner.
struct OpenFile {
    explicit OpenFile(int f) : fd(f) {}
    int fd;
    ~OpenFile() { ::close(fd); }
};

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
    int fd = el::OpenDataFile(AT_FDCWD, path.c_str(), O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        el::log::Error("Log file {} could not be opened: {}", path.string(),
                       el::DataFileError(errno));
        return;
    }
    auto file = std::make_shared<OpenFile>(fd);
    auto write = [file](el::LogLevel level, std::string_view text) {
        // One write a line, so that lines of two runs sharing the file do not interleave.
        // A log line the file refuses has nowhere else to go.
        el::WriteAll(file->fd,
                     std::string(el::LogLevelName(level)) + ' ' + std::string(text) + '\n');
    };
    for (const EarlyLine& line : earlier)
        write(line.level, line.text);
    _tokens.push_back(el::log::AddSink(write));
}

}  // namespace exitlane
