#pragma once
// The files of the local services that keep one JSON record a line (analytics, attribution).

#include <filesystem>
#include <string>
#include <string_view>

namespace el {

/// Appends `line` and a newline to `file`, created with mode 0600 when missing. A link, a FIFO or
/// anything else than a regular file in its place is refused. On failure logs an error that names
/// `service`, the file and the cause, once: later failures on the same file are not logged until
/// a line was appended to it again.
void AppendJsonLine(const std::filesystem::path& file, std::string line, std::string_view service);

/// Removes `file`; a missing file is not an error. On failure logs an error naming `service`.
void DeleteJsonLines(const std::filesystem::path& file, std::string_view service);

}  // namespace el
