#include "platform/ui_canvas.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/scene.h"

namespace el {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
    // A screen wider than tall is measured against the reference turned on its side, so a phone
    // held sideways shows the interface at the size it has held upright.
    Vec2 reference = screenWidth > screenHeight
                         ? Vec2{kReferenceResolution.y, kReferenceResolution.x}
                         : kReferenceResolution;
    float s = std::min(screenWidth / reference.x, screenHeight / reference.y);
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
