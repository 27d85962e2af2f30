/*
 * Turns RGBA pictures into PNG data through libpng's simplified interface, in memory or straight
 * into a file. Both routes first check that the byte count fits the picture's size, because libpng
 * gets only a pointer and the dimensions and would read past a short buffer. Failures inside
 * libpng are reported with the text it leaves in the image's `message`.
 */
#include "desktop/png_writer.h"

#include <png.h>

namespace el::desktop {

namespace {

/// The picture as libpng describes it; the error says how its bytes do not match its size.
std::expected<png_image, std::string> Describe(const render::Picture& picture) {
    // A 2x3 picture, for example, must hold exactly 24 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        return std::unexpected("the picture is " + std::to_string(picture.width) + "x" +
                               std::to_string(picture.height) + " with " +
                               std::to_string(picture.rgba.size()) + " bytes");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> EncodePng(const render::Picture& picture) {
    auto image = Describe(picture);
    if (!image)
        return std::unexpected(image.error());
    png_alloc_size_t size = 0;
    // This macro runs the encoder without a buffer, just to learn `size`. The row stride of 0
    // means rows packed without gaps.
    if (png_image_write_get_memory_size(*image, size, 0, picture.rgba.data(), 0, nullptr)) {
        std::vector<std::uint8_t> bytes(size);
        if (png_image_write_to_memory(&*image, bytes.data(), &size, 0, picture.rgba.data(), 0,
                                      nullptr)) {
            // The write sets `size` to the bytes it really used, so the vector is cut to match.
            bytes.resize(size);
            return bytes;
        }
    }
    return std::unexpected(std::string(image->message));
}

std::expected<void, std::string> WritePng(const std::filesystem::path& file,
                                          const render::Picture& picture) {
    auto image = Describe(picture);
    if (!image)
        return std::unexpected("cannot write " + file.string() + ": " + image.error());
    // On failure libpng removes the partial file itself.
    if (!png_image_write_to_file(&*image, file.c_str(), 0, picture.rgba.data(), 0, nullptr))
        return std::unexpected("cannot write " + file.string() + ": " + image->message);
    return {};
}

}  // namespace el::desktop
