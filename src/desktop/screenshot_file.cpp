#include "desktop/screenshot_file.h"

namespace el::desktop {

bool WriteScreenshot(const Picture& picture, const std::filesystem::path& file,
                     std::string& error) {
    std::filesystem::path partial = file.string() + ".tmp";
    if (!WritePng(partial, picture, error))
        return false;
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace el::desktop
