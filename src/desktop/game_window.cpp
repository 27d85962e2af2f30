/*
 * Stops setup at the first failure, window before renderers, and draws the interface last so it
 * covers the scene.
 */
#include "desktop/game_window.h"

namespace el::desktop {

bool GameWindow::Open(const Window::Options& options, std::string& error) {
    window = Window::Open(options, error);
    return window && renderer.Init(error) && ui.Init(error);
}

void GameWindow::Draw(const Scene& scene, PixelSize size) {
    renderer.Draw(scene, size);
    ui.Draw(scene, size.width, size.height);
}

}  // namespace el::desktop
