/*
 * Encodes the whole PNG in memory before touching the disk, so a picture that cannot be encoded
 * leaves an existing file as it was.
 */
#include "desktop/screenshot_file.h"

#include "engine/replace_file.h"

namespace el::desktop {

std::expected<void, std::string> WriteScreenshot(const render::Picture& picture,
                                                 const std::filesystem::path& file) {
    auto bytes = EncodePng(picture);
    auto written =
        bytes ? ReplaceFile(file, {reinterpret_cast<const char*>(bytes->data()), bytes->size()})
              : std::unexpected(bytes.error());
    if (written)
        return {};
    return std::unexpected("cannot write " + file.string() + ": " + written.error());
}

}  // namespace el::desktop
