#include "engine/json_lines_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/data_file.h"
#include "engine/write_all.h"
#include "platform/log.h"

namespace el {

void AppendJsonLine(const std::filesystem::path& file, std::string line, std::string_view service) {
    line += '\n';
    int fd = OpenDataFile(AT_FDCWD, file.c_str(), O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        log::Error("{}: cannot append to {}: {}", service, file.string(), DataFileError(errno));
        return;
    }
    bool written = WriteAll(fd, line);
    int error = errno;
    ::close(fd);
    if (!written)
        log::Error("{}: cannot append to {}: {}", service, file.string(), std::strerror(error));
}

void DeleteJsonLines(const std::filesystem::path& file, std::string_view service) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec)
        log::Error("{}: cannot delete {}: {}", service, file.string(), ec.message());
}

}  // namespace el
