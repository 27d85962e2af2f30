#pragma once
// The canvas: the root of an interface tree, sized to the screen.

#include "platform/component.h"
#include "platform/math.h"

namespace el {

/// The root of a tree of interface objects (its children carry RectTransform, Image, Text,
/// Button, ...). The canvas covers the whole screen. Its children are laid out in reference units
/// of a 1080x1920 portrait screen, scaled to the real screen by `scaleFactor`: the smaller of
/// width/1080 and height/1920, so the whole reference area always fits on the screen and a wider
/// or taller window only adds room around it (anchors spread into the extra room). A screen wider
/// than tall is measured against the reference on its side, 1920x1080: its canvas is at least
/// 1080 units tall, and the interface keeps its size in pixels when the screen is turned. Canvases
/// are drawn after the 3D scene in ascending `sortingOrder`, equal orders in hierarchy order;
/// within a canvas later objects in the hierarchy are drawn on top and take the pointer first.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    /// Canvases with a higher order are drawn above (and hit before) those with a lower one.
    int sortingOrder = 0;

    /// Reference units to screen pixels for a screen of this size.
    static float ScaleFactor(int screenWidth, int screenHeight);
    /// Reference units to pixels on the current screen.
    float scaleFactor() const;
    /// The canvas size in reference units on the current screen.
    Vec2 size() const;
};

}  // namespace el
