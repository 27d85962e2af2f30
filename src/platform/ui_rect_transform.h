#pragma once
// The rectangle of an interface object: anchors, pivot, anchored position and size.

#include <optional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui_rect.h"

namespace el {

/// Places an interface object inside its parent's rectangle, in the canvas's reference units
/// (y up). The anchors are fractions of the parent rectangle: equal anchors pin a point, different
/// ones stretch the object with the parent (`sizeDelta` is then added to the stretched size). The
/// pivot is a fraction of the object's own rectangle; `anchoredPosition` is the pivot's offset
/// from the anchor point, and scale and rotation turn about the pivot. Scale and rotation are the
/// object's Transform local scale and local Euler z (counter-clockwise on screen), so the transform
/// tweens (`tween::ScaleTo`, `tween::LocalRotateTo`) animate interface objects too; the
/// Transform's position is not used. An interface object without a RectTransform fills its parent.
/// On a screen wider than tall, an object with a `landscape` placement takes its anchors, pivot,
/// position and size from there instead; scale and rotation stay shared.
class RectTransform : public Component {
public:
    /// Where the object goes on a screen wider than tall.
    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 anchoredPosition;
        Vec2 sizeDelta{100, 100};
    };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    /// The size, or with stretched anchors how much larger than the anchored area it is.
    Vec2 sizeDelta{100, 100};
    /// The placement on a screen wider than tall; none keeps the one above.
    std::optional<Placement> landscape;

    Vec3 localScale() const;
    void SetLocalScale(Vec3 scale);
    /// Local rotation in degrees about the screen's normal, in [0, 360).
    float localRotation() const;
    void SetLocalRotation(float degrees);

    /// Pins the object at `anchor` of its parent with the pivot there too, at `size`.
    void Pin(Vec2 anchor, Vec2 size);
    /// Stretches the object over its parent, inset by `inset` on every side.
    void Stretch(float inset = 0);
};

}  // namespace el
