#include "desktop/png_writer.h"

#include <png.h>

namespace el::desktop {

namespace {

/// The picture as libpng describes it; false with `error` set when its bytes do not match its
/// size.
bool Describe(const render::Picture& picture, png_image& image, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        error = "the picture is " + std::to_string(picture.width) + "x" +
                std::to_string(picture.height) + " with " + std::to_string(picture.rgba.size()) +
                " bytes";
        return false;
    }
    image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    return true;
}

}  // namespace

bool EncodePng(const render::Picture& picture, std::vector<std::uint8_t>& bytes,
               std::string& error) {
    png_image image;
    if (!Describe(picture, image, error))
        return false;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, picture.rgba.data(), 0, nullptr)) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0,
                                      nullptr)) {
            bytes.resize(size);
            return true;
        }
    }
    error = image.message;
    return false;
}

bool WritePng(const std::filesystem::path& file, const render::Picture& picture,
              std::string& error) {
    png_image image;
    if (!Describe(picture, image, error)) {
        error = "cannot write " + file.string() + ": " + error;
        return false;
    }
    // On failure libpng removes the partial file itself.
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        error = "cannot write " + file.string() + ": " + image.message;
        return false;
    }
    return true;
}

}  // namespace el::desktop
