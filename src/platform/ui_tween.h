#pragma once
// Tweens of interface objects, on top of the scene's tweens (platform/tween.h).
//
//   el::ui::FadeTo(group, 0, 0.3f).SetEase(el::Ease::InQuad).SetIgnoreTimeScale();

#include "platform/math.h"
#include "platform/tween.h"

namespace el {

class CanvasGroup;
class Image;
class RectTransform;

namespace ui {

/// Anchored position to `target`.
Tween& AnchorPosTo(RectTransform& rect, Vec2 target, float duration);
/// A canvas group's opacity to `alpha`.
Tween& FadeTo(CanvasGroup& group, float alpha, float duration);
/// Local scale to `scale` (the object's Transform scale).
Tween& ScaleTo(RectTransform& rect, Vec3 scale, float duration);
/// Local rotation on screen to `degrees`, the short way round.
Tween& RotateTo(RectTransform& rect, float degrees, float duration);
/// An image's fill amount to `amount`.
Tween& FillTo(Image& image, float amount, float duration);

}  // namespace ui
}  // namespace el
