#include "engine/json_lines_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "engine/data_file.h"
#include "engine/write_all.h"
#include "platform/log.h"

namespace el {

namespace {

// The files whose latest append failed: a file refused on every line would fill the log with the
// same refusal, so it is said once, and again only after the file took a line.
class FailingFiles {
public:
    /// Answers true when `file` was not failing already.
    bool Fail(const std::string& file) {
        std::lock_guard lock(_mutex);
        return _files.insert(file).second;
    }
    void Succeed(const std::string& file) {
        std::lock_guard lock(_mutex);
        _files.erase(file);
    }

private:
    std::mutex _mutex;
    std::set<std::string, std::less<>> _files;
};

FailingFiles& Failing() {
    static FailingFiles files;
    return files;
}

void Refused(const std::filesystem::path& file, std::string_view service, const char* cause) {
    if (Failing().Fail(file.string()))
        log::Error("{}: cannot append to {}: {}", service, file.string(), cause);
}

}  // namespace

void AppendJsonLine(const std::filesystem::path& file, std::string line, std::string_view service) {
    line += '\n';
    int fd = OpenDataFile(AT_FDCWD, file.c_str(), O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        Refused(file, service, DataFileError(errno));
        return;
    }
    bool written = WriteAll(fd, line);
    int error = errno;
    ::close(fd);
    if (!written)
        Refused(file, service, std::strerror(error));
    else
        Failing().Succeed(file.string());
}

void DeleteJsonLines(const std::filesystem::path& file, std::string_view service) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec)
        log::Error("{}: cannot delete {}: {}", service, file.string(), ec.message());
}

}  // namespace el
