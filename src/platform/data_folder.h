#pragma once
// The data folder: where the game keeps its preference store, logs, analytics and crash reports.
//
// It is `--data-dir DIR` when given, else $XDG_DATA_HOME/exitlane, else ~/.local/share/exitlane.
// Folders the game creates on the way are made with mode 0700 (owner only), and the data folder
// itself is narrowed to 0700 when it exists with wider rights.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace el {

/// The folder the game uses: `dataDir` if given, else from $XDG_DATA_HOME or $HOME (an unset,
/// empty or relative $XDG_DATA_HOME is ignored). The cause when none can be found.
std::expected<std::filesystem::path, std::string> ResolveDataFolder(
    const std::optional<std::filesystem::path>& dataDir);

/// The same rule with the environment given: for tests.
std::expected<std::filesystem::path, std::string> ResolveDataFolder(
    const std::optional<std::filesystem::path>& dataDir, const char* xdgDataHome, const char* home);

/// Creates `folder` and every missing parent with mode 0700 whatever the umask; existing parents
/// are left as they are, an existing `folder` open to others is narrowed to 0700 with a warning.
/// A folder this user cannot write is refused, with a message naming the folder and the cause.
std::expected<void, std::string> CreateDataFolder(const std::filesystem::path& folder);

/// File in the data folder that the process using the folder holds locked.
inline constexpr std::string_view kDataFolderLockName = "exitlane.lock";

/// The hold of one process on a data folder, so that two games never write one player's data at
/// once. It is an flock on the folder's exitlane.lock, which names the holder's process id; the
/// system lets it go with the process however that ends. Every command that writes the data
/// folder takes it before it opens anything there, and keeps it to its end.
class DataFolderLock {
public:
    /// Takes the lock of `folder`, an existing folder. Refused when another process holds it
    /// ("... is already in use by another Exit Lane (process N)") or the lock file cannot be made.
    static std::expected<std::unique_ptr<DataFolderLock>, std::string> Take(
        const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd);
    int _fd;
};

}  // namespace el
