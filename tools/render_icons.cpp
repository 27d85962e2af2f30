// Writes the game's icon at the usual sizes for a desktop's icon theme, at build time:
//   render_icons [--full-bleed] FOLDER SIZE...   writes FOLDER/SIZExSIZE/apps/exitlane.png for
//   each size; --full-bleed draws the opaque icon a home screen may mask to its own shape

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "desktop/png_writer.h"
#include "render/app_icon.h"

int main(int argc, char** argv) {
    bool fullBleed = argc > 1 && std::string_view(argv[1]) == "--full-bleed";
    int first = fullBleed ? 2 : 1;
    if (argc < first + 2) {
        std::cerr << "usage: render_icons [--full-bleed] FOLDER SIZE...\n";
        return 2;
    }
    std::filesystem::path folder = argv[first];
    auto shape = fullBleed ? el::render::IconShape::FullBleed : el::render::IconShape::Tile;
    for (int i = first + 1; i < argc; ++i) {
        std::string_view text = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc() || end != text.data() + text.size() || size < 1 || size > 4096) {
            std::cerr << "render_icons: not a size from 1 to 4096: " << text << "\n";
            return 2;
        }
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path file = folder / name / "apps" / "exitlane.png";
        std::error_code made;
        std::filesystem::create_directories(file.parent_path(), made);
        if (auto written = el::desktop::WritePng(file, el::render::DrawAppIcon(size, shape));
            !written) {
            std::cerr << "render_icons: " << written.error() << "\n";
            return 1;
        }
    }
    return 0;
}
