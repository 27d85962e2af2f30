#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "desktop/png_writer.h"

namespace el::desktop {

/// Writes `picture` as the PNG file `file`, replacing it whole as el::ReplaceFile does. On failure
/// the error names the file and the cause.
std::expected<void, std::string> WriteScreenshot(const render::Picture& picture,
                                                 const std::filesystem::path& file);

}  // namespace el::desktop
