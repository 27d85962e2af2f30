/*
 * Finds the folder of the game's files from the place of the running program, which Linux reports
 * through /proc. An empty path means failure, already logged.
 */
#include "platform/data_root.h"

#include <system_error>

#include "platform/log.h"

namespace el {

namespace fs = std::filesystem;

fs::path FindDataRoot() {
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        log::Error("The game's files cannot be found: the running program is unknown ({})",
                   ec.message());
        return {};
    }
    return FindDataRoot(executable);
}

fs::path FindDataRoot(const fs::path& executable) {
    fs::path folder = executable.parent_path();
    fs::path installed = (folder.parent_path() / "share" / "exitlane").lexically_normal();
    fs::path built = (folder / "share" / "exitlane").lexically_normal();
    // For /opt/el/bin/game this tries /opt/el/share/exitlane, then /opt/el/bin/share/exitlane.
    // With the error code, a missing folder is just false and nothing is thrown.
    for (const fs::path& candidate : {installed, built}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec))
            return candidate;
    }
    log::Error("The game's files are neither in {} nor in {}", installed.string(), built.string());
    return {};
}

}  // namespace el
