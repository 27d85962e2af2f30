#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "desktop/png_writer.h"

namespace el::desktop {

/// Writes `picture` as the PNG file `file`. The bytes go to a new temporary file beside it (made
/// exclusively, never through a link), which is renamed into place once complete, so that a
/// reader never sees half a file; on failure it is removed. A `file` that exists and is not a
/// regular file (a folder, a link, a device) is left alone and refused. On failure the error
/// names the file and the cause.
std::expected<void, std::string> WriteScreenshot(const render::Picture& picture,
                                                 const std::filesystem::path& file);

}  // namespace el::desktop
