/*
 * Matches the canvas's drawing buffer to its displayed size and touches it only when the two
 * differ.
 */
#include "web/canvas_size.h"

#include <emscripten/html5.h>

#include <cmath>

#include "sdl/window.h"

namespace el::web {

bool FitCanvasToWindow(sdl::Window& window) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    // Rounds to whole pixels, at least 1: 411 CSS pixels at ratio 1.5 make 617, and 0 make 1.
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    render::PixelSize now = window.drawableSize();
    if (now.width == width && now.height == height)
        return false;
    emscripten_set_canvas_element_size("#canvas", width, height);
    return true;
}

}  // namespace el::web
