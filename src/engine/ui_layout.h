#pragma once
// The laid-out interface of a scene: every visible interface object with its place on the screen,
// in drawing order. Shared by the pointer events, the headless screen rectangles and the desktop
// drawing, so all of them see the same rectangles.

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/ui_rect.h"

namespace el {

class Canvas;
class GameObject;
class Scene;

/// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// Scale, then rotation counter-clockwise by `degrees`, then translation to `t`.
    static Affine2 TRS(Vec2 t, float degrees, Vec2 scale);
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const;
    /// The inverse map; nullopt when the map is degenerate (a zero scale).
    std::optional<Affine2> Inverse() const;
};

/// One interface object as laid out this frame.
struct UiElement {
    GameObject* object = nullptr;
    /// Object-local reference units (origin at its pivot) to screen pixels (origin bottom-left).
    Affine2 toScreen;
    /// The object's rectangle in its local units.
    Rect local;
    /// Product of the canvas groups' opacities above and on the object.
    float alpha = 1;
    /// No canvas group above lets the pointer through.
    bool blocksRaycasts = true;
    /// The dimmed look of the nearest button on or above it, 0..1.
    float dim = 0;
    /// A button on or above it is held down.
    bool pressed = false;
    /// Reference units to pixels of its canvas.
    float canvasScale = 1;
    /// The screen is wider than tall: objects take their landscape placements.
    bool landscape = false;

    /// The bounding box of the rectangle on the screen.
    Rect ScreenBounds() const;
    /// Whether a screen point lies inside the (possibly rotated) rectangle.
    bool Contains(Vec2 screenPoint) const;
};

namespace ui {

/// The canvases that start an interface tree (no canvas above them), in drawing order.
std::vector<Canvas*> RootCanvases(const Scene& scene);
/// Every active object under the root canvases, canvases included, in drawing order, laid out on
/// a screen of the given size in pixels.
std::vector<UiElement> LayOut(const Scene& scene, int screenWidth, int screenHeight);
/// One object laid out on a screen of the given size, active or not; nullopt when it is not under
/// a canvas.
std::optional<UiElement> LayOutOne(const GameObject& object, int screenWidth, int screenHeight);

}  // namespace ui
}  // namespace el
