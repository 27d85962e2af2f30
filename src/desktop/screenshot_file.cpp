#include "desktop/screenshot_file.h"

#include "engine/replace_file.h"

namespace el::desktop {

std::expected<void, std::string> WriteScreenshot(const render::Picture& picture,
                                                 const std::filesystem::path& file) {
    auto bytes = EncodePng(picture);
    std::string why =
        bytes ? ReplaceFile(file, {reinterpret_cast<const char*>(bytes->data()), bytes->size()})
              : bytes.error();
    if (why.empty())
        return {};
    return std::unexpected("cannot write " + file.string() + ": " + why);
}

}  // namespace el::desktop
