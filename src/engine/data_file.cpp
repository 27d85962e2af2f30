#include "engine/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace el {

int OpenDataFile(int folder, const char* name, int flags) {
    int fd = ::openat(folder, name, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;  // a FIFO without a reader, or a socket, says ENXIO already
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The creation mode loses what the umask takes away; an older file may be open to others.
    if ((st.st_mode & 0777) != 0600)
        ::fchmod(fd, 0600);
    return fd;
}

const char* DataFileError(int error) {
    switch (error) {
        case ELOOP:
            return "it is a symbolic link, which the game does not follow";
        case EISDIR:
            return "it is a folder";
        case ENXIO:
            return "it is not a regular file";
    }
    return std::strerror(error);
}

}  // namespace el
