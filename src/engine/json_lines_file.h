#pragma once
// The files of the local services that keep one JSON record a line (analytics, attribution).

#include <filesystem>
#include <string>
#include <string_view>

namespace el {

/// Appends `line` and a newline to `file`, created with mode 0600 when missing. On failure logs an
/// error that names `service`, the file and the cause.
void AppendJsonLine(const std::filesystem::path& file, std::string line, std::string_view service);

}  // namespace el
