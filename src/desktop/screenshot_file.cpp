#include "desktop/screenshot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/write_all.h"

namespace el::desktop {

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

/// Writes the file; the error says why it could not.
std::expected<void, std::string> Write(const render::Picture& picture,
                                       const std::filesystem::path& file) {
    if (std::string why = Refusal(file); !why.empty())
        return std::unexpected(why);
    auto bytes = EncodePng(picture);
    if (!bytes)
        return std::unexpected(bytes.error());
    std::filesystem::path partial;
    int fd = CreatePartial(file, partial);
    if (fd < 0)
        return std::unexpected(std::string(std::strerror(errno)));
    std::string why;
    if (!WriteAll(fd, {reinterpret_cast<const char*>(bytes->data()), bytes->size()}) ||
        ::fsync(fd) != 0)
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

}  // namespace

std::expected<void, std::string> WriteScreenshot(const render::Picture& picture,
                                                 const std::filesystem::path& file) {
    auto written = Write(picture, file);
    if (!written)
        return std::unexpected("cannot write " + file.string() + ": " + written.error());
    return {};
}

}  // namespace el::desktop
