#include "web/canvas_size.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "sdl/window.h"

namespace el::web {

namespace {

constexpr double kMostPixelsPerPoint = 2;

}  // namespace

bool FitCanvasToWindow(sdl::Window& window) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    // Past two device pixels per CSS pixel the eye tells no difference, but the phone fills
    // (2.25 times as many at 3) every frame.
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostPixelsPerPoint);
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    render::PixelSize now = window.drawableSize();
    if (now.width == width && now.height == height)
        return false;
    emscripten_set_canvas_element_size("#canvas", width, height);
    return true;
}

}  // namespace el::web
