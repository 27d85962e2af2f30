#pragma once
// Replacing a whole file so that a reader never sees half of it.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace el {

/// Writes `bytes` as the file `file`. The bytes go to a new temporary file beside it (made
/// exclusively, never through a link), which is renamed into place once complete and synced, so
/// that a reader never sees half a file and a full disk leaves the old file whole; on failure the
/// temporary file is removed. A `file` that exists and is not a regular file (a folder, a link, a
/// pipe, a device) is left alone and refused. Answers why it could not.
std::expected<void, std::string> ReplaceFile(const std::filesystem::path& file,
                                             std::string_view bytes);

}  // namespace el
