/*
 * Converts between screen pixels and the canvas's reference units.
 */
#include "platform/ui_canvas.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/scene.h"

namespace el {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
    // The smaller ratio wins so that the whole reference area fits: ratios of 2 and 1.5 give 1.5,
    // leaving spare width.
    float s = std::min(screenWidth / kReferenceResolution.x, screenHeight / kReferenceResolution.y);
    return s > 0 ? s : 1;  // a minimised window still lays out
}

float Canvas::scaleFactor() const {
    const Input& input = scene().input();
    return ScaleFactor(input.screenWidth(), input.screenHeight());
}

Vec2 Canvas::size() const {
    const Input& input = scene().input();
    float s = scaleFactor();
    return {input.screenWidth() / s, input.screenHeight() / s};
}

}  // namespace el
