/*
 * Builds tweens for interface properties. Those on component fields keep a handle to the component
 * and look it up at each step, while scale and rotation go through the Transform tweens. Starting
 * values are read when the tween's delay ends.
 */
#include "platform/ui_tween.h"

#include <memory>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui_canvas_group.h"
#include "platform/ui_image.h"
#include "platform/ui_rect_transform.h"

namespace el::ui {

namespace {

// A tween of one float of a component, from its value when the tween starts to `to`. The
// component may go before its object does; the tween then changes nothing.
template <class T, class Get, class Set>
Tween& FloatTo(T& component, float to, float duration, Get get, Set set) {
    // Both closures share this value. It is written once at the start, so looping passes begin
    // from the same number.
    auto from = std::make_shared<float>();
    Handle<T> target(component);
    return component.scene().tweens().Add(
        component.gameObject(), duration,
        [target, from, get] {
            if (T* t = target.Get())
                *from = get(*t);
        },
        [target, from, to, set](float p) {
            if (T* t = target.Get())
                set(*t, p == 1 ? to : Lerp(*from, to, p));
        });
}

}  // namespace

// Here the interpolation is written out, so eases that overshoot carry the position past the
// target before it settles exactly on it.
Tween& AnchorPosTo(RectTransform& rect, Vec2 target, float duration) {
    auto from = std::make_shared<Vec2>();
    Handle<RectTransform> handle(rect);
    return rect.scene().tweens().Add(
        rect.gameObject(), duration,
        [handle, from] {
            if (RectTransform* r = handle.Get())
                *from = r->anchoredPosition;
        },
        [handle, from, target](float p) {
            if (RectTransform* r = handle.Get())
                r->anchoredPosition = p == 1 ? target : *from + (target - *from) * p;
        });
}

Tween& FadeTo(CanvasGroup& group, float alpha, float duration) {
    return FloatTo(
        group, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; });
}

Tween& ScaleTo(RectTransform& rect, Vec3 scale, float duration) {
    // The tween belongs to the object, so it does not depend on the RectTransform once it has been
    // made.
    return tween::ScaleTo(rect.transform(), scale, duration);
}

Tween& RotateTo(RectTransform& rect, float degrees, float duration) {
    // The x and y angles are taken at this call and not at the tween's start; they are part of the
    // target the tween ends on. The z angle turns the short way, at most 180 degrees.
    Vec3 euler = rect.transform().localEulerAngles();
    return tween::LocalRotateTo(rect.transform(), {euler.x, euler.y, degrees}, duration);
}

Tween& FillTo(Image& image, float amount, float duration) {
    return FloatTo(
        image, amount, duration, [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.fillAmount = v; });
}

}  // namespace el::ui
