/*
 * Plays one configured fade, move or scale on its interface object. Awake records the resting
 * position that moves are measured from, OnEnable starts playback if asked, and Play puts the
 * object at its first value before starting the tween.
 */
#include "platform/tween_animation.h"

#include "platform/game_object.h"
#include "platform/ui_canvas_group.h"
#include "platform/ui_layout.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_tween.h"

namespace el {

void TweenAnimation::Awake() {
    _restPosition = ui::RectTransformOf(gameObject()).anchoredPosition;
}

void TweenAnimation::OnEnable() {
    if (autoPlay)
        Play();
}

void TweenAnimation::Play() {
    // Two tweens writing the same property would fight, so the earlier one is stopped first.
    if (Tween* running = _tween.Get())
        running->Kill();
    RectTransform& rect = ui::RectTransformOf(gameObject());
    Tween* started = nullptr;
    switch (kind) {
        case Kind::Fade: {
            auto* group = gameObject().GetComponent<CanvasGroup>();
            if (!group)
                group = &gameObject().AddComponent<CanvasGroup>();
            // Written at once, so the look holds through the delay; the tween reads it as its
            // start afterwards.
            group->alpha = from.x;
            started = &ui::FadeTo(*group, to.x, duration);
            break;
        }
        case Kind::Move:
            // Offsets count from the recorded rest position, so replaying halfway through does not
            // make the object drift.
            rect.anchoredPosition = _restPosition + Vec2{from.x, from.y};
            started = &ui::AnchorPosTo(rect, _restPosition + Vec2{to.x, to.y}, duration);
            break;
        case Kind::Scale:
            rect.SetLocalScale(from);
            started = &ui::ScaleTo(rect, to, duration);
            break;
    }
    started->SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetIgnoreTimeScale(ignoreTimeScale);
    _tween = started;
}

bool TweenAnimation::isPlaying() const {
    Tween* running = _tween.Get();
    return running && running->isActive();
}

}  // namespace el
