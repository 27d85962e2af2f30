#pragma once

#include <filesystem>
#include <string>

#include "desktop/png_writer.h"

namespace el::desktop {

/// Writes `picture` as the PNG file `file`, replacing it whole as el::ReplaceFile does. On failure
/// answers false with `error` naming the file and the cause.
bool WriteScreenshot(const Picture& picture, const std::filesystem::path& file, std::string& error);

}  // namespace el::desktop
