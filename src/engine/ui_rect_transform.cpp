/*
 * Passes scale and rotation on to the object's Transform and offers shortcuts for common anchor
 * setups.
 */
#include "platform/ui_rect_transform.h"

#include "platform/game_object.h"

namespace el {

Vec3 RectTransform::localScale() const {
    return transform().localScale();
}

void RectTransform::SetLocalScale(Vec3 scale) {
    transform().SetLocalScale(scale);
}

float RectTransform::localRotation() const {
    return transform().localEulerAngles().z;
}

void RectTransform::SetLocalRotation(float degrees) {
    Vec3 euler = transform().localEulerAngles();
    transform().SetLocalEulerAngles({euler.x, euler.y, degrees});
}

void RectTransform::Pin(Vec2 anchor, Vec2 size) {
    // The anchors coincide, so the size is absolute, and a shared pivot puts (1, 1) flush in the
    // upper right corner.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = {};
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    // The inset comes off both sides: 10 in a parent 400 wide leaves 380.
    sizeDelta = {-2 * inset, -2 * inset};
}

}  // namespace el
