#pragma once
// The data folder: where the game keeps its preference store, logs, analytics and crash reports.
//
// It is `--data-dir DIR` when given, else $XDG_DATA_HOME/exitlane, else ~/.local/share/exitlane.
// Folders the game creates on the way are made with mode 0700 (owner only), and the data folder
// itself is narrowed to 0700 when it exists with wider rights.

#include <filesystem>
#include <optional>

namespace el {

/// The folder the game uses: `dataDir` if given, else from $XDG_DATA_HOME or $HOME (an unset,
/// empty or relative $XDG_DATA_HOME is ignored). Empty when none can be found; logs an error then.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& dataDir);

/// The same rule with the environment given: for tests.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& dataDir,
                                        const char* xdgDataHome, const char* home);

/// Creates `folder` and every missing parent with mode 0700; existing parents are left as they
/// are, an existing `folder` open to others is narrowed to 0700 with a warning.
/// Logs an error naming the folder and the cause and answers false on failure.
bool CreateDataFolder(const std::filesystem::path& folder);

}  // namespace el
