/*
 * The window opens first, then the renderers are readied in its GL context, then both draw; a
 * failed step returns its error text unchanged.
 */
#include "sdl/game_window.h"

namespace el::sdl {

std::expected<void, std::string> GameWindow::Open(const Window::Options& options) {
    auto opened = Window::Open(options);
    if (!opened)
        return std::unexpected(opened.error());
    window = std::move(*opened);
    return {};
}

std::expected<void, std::string> GameWindow::ReadyDrawing() {
    // A failure here returns before the interface is touched.
    if (auto drawing = renderer.Init(); !drawing)
        return drawing;
    return ui.Init();
}

void GameWindow::Draw(const Scene& scene, render::PixelSize size) {
    renderer.Draw(scene, size);
    ui.Draw(scene, size.width, size.height);
}

}  // namespace el::sdl
