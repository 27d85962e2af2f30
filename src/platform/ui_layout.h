#pragma once
// Where interface objects land on the screen: the same answers on the desktop and headless faces.

#include "platform/ui_rect.h"

namespace el {

class Component;
class GameObject;
class RectTransform;

namespace ui {

/// The object's rectangle on the current screen, in pixels with the origin at the bottom-left
/// (like `el::Input`): the bounding box when it is rotated. Empty (all zero) for an object that is
/// not under a canvas.
Rect ScreenRect(const GameObject& object);
/// The screen rectangle of a component's object (a Button, a RectTransform, ...).
Rect ScreenRect(const Component& component);
/// The point a player aims at to press it: the centre of its screen rectangle.
Vec2 ScreenCenter(const Component& component);

/// The object's RectTransform, added when it has none.
RectTransform& RectTransformOf(GameObject& object);

}  // namespace ui
}  // namespace el
