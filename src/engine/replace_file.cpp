#include "engine/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/write_all.h"

namespace el {

namespace {

/// Why `file` may not be replaced (it exists and is not a regular file); empty when it may.
std::string Refusal(const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return "";
    return "it exists and is not a regular file";
}

/// Creates a new file beside `file` for writing, failing rather than reusing anything already
/// there; answers its descriptor (-1 with errno set) and its name in `partial`.
int CreatePartial(const std::filesystem::path& file, std::filesystem::path& partial) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        partial = file.string() + "." + std::to_string(random() % 1000000) + ".tmp";
        int fd =
            ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

std::expected<void, std::string> ReplaceFile(const std::filesystem::path& file,
                                             std::string_view bytes) {
    std::string why = Refusal(file);
    if (!why.empty())
        return std::unexpected(why);
    std::filesystem::path partial;
    int fd = CreatePartial(file, partial);
    if (fd < 0)
        return std::unexpected(std::string(std::strerror(errno)));
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        why = std::strerror(errno);
    if (::close(fd) != 0 && why.empty())
        why = std::strerror(errno);
    if (why.empty())
        why = Refusal(file);  // again: the rename replaces whatever is there by now
    if (why.empty() && ::rename(partial.c_str(), file.c_str()) != 0)
        why = std::strerror(errno);
    if (why.empty())
        return {};
    ::unlink(partial.c_str());
    return std::unexpected(why);
}

}  // namespace el
