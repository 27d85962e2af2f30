#include "desktop/png_writer.h"

#include <png.h>

namespace el::desktop {

bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        error = "cannot write " + file.string() + ": the picture is " +
                std::to_string(picture.width) + "x" + std::to_string(picture.height) + " with " +
                std::to_string(picture.rgba.size()) + " bytes";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // On failure libpng removes the partial file itself.
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        error = "cannot write " + file.string() + ": " + image.message;
        return false;
    }
    return true;
}

}  // namespace el::desktop
