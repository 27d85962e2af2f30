#include "desktop/screenshot_file.h"

#include "engine/replace_file.h"

namespace el::desktop {

bool WriteScreenshot(const Picture& picture, const std::filesystem::path& file,
                     std::string& error) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (EncodePng(picture, bytes, why))
        why = ReplaceFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (why.empty())
        return true;
    error = "cannot write " + file.string() + ": " + why;
    return false;
}

}  // namespace el::desktop
