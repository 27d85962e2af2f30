#include "sdl/game_window.h"

namespace el::sdl {

bool GameWindow::Open(const Window::Options& options, std::string& error) {
    window = Window::Open(options, error);
    return window && renderer.Init(error) && ui.Init(error);
}

void GameWindow::Draw(const Scene& scene, render::PixelSize size) {
    renderer.Draw(scene, size);
    ui.Draw(scene, size.width, size.height);
}

}  // namespace el::sdl
