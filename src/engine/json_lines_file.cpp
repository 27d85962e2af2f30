/*
 * Opens, appends and closes once per record; O_APPEND puts each write at the file's current end.
 */
#include "engine/json_lines_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/write_all.h"
#include "platform/log.h"

namespace el {

void AppendJsonLine(const std::filesystem::path& file, std::string line, std::string_view service) {
    line += '\n';
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteAll(fd, line);
    // Saved at once, since close may overwrite errno.
    int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!written)
        log::Error("{}: cannot append to {}: {}", service, file.string(), std::strerror(error));
}

}  // namespace el
