/*
 * Plays one tween when an element is enabled and another when its menu closes, each described by a
 * TweenStat. HandleTween starts the kind the stat names and leaves the running tween in the stat's
 * _tweenObj, through which the later steps set its easing, hook its end or kill it. The canvas
 * group and rectangle are looked up on first use and kept.
 */
#include "ui/tween_ui.h"

#include "platform/game_object.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas_group.h"
#include "platform/ui_layout.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_tween.h"

namespace exitlane {

void TweenUI::Awake() {
    _btn = gameObject().GetComponent<el::Button>();
}

void TweenUI::OnEnable() {
    // This comes before the enable tween, which then sets its own start value over the reset one.
    ResetTweenValue();
    if (!_setOnEnable)
        return;
    HandleTween(_onEnable);
    if (_btn) {
        _btn->interactable = false;
        // The completion callback gets its own handle to the button and tests it, since the button
        // may be gone when the tween ends.
        el::Handle<el::Button> button = _btn;
        if (el::Tween* tween = _onEnable._tweenObj.Get())
            tween->OnComplete([button] {
                if (button)
                    button->interactable = true;
            });
    }
}

void TweenUI::HandleOnDisable() {
    HandleTween(_onDisable);
    if (_btn)
        _btn->interactable = false;
}

void TweenUI::StopOnDisable() {
    if (el::Tween* tween = _onDisable._tweenObj.Get())
        tween->Kill();
}

void TweenUI::ResetTweenValue() {
    // The group and the rectangle are empty until a tween first needs them, so an element not yet
    // animated keeps its scene values.
    if (_cg)
        _cg->alpha = 1;
    if (_rect) {
        _rect->anchoredPosition = {_defaultPos.x, _defaultPos.y};
        _rect->SetLocalScale({1, 1, 1});
    }
}

void TweenUI::HandleTween(TweenStat& stat) {
    switch (stat._animationType) {
        case AnimationTypes::Scale:
            Scale(stat);
            break;
        case AnimationTypes::Move:
            Move(stat);
            break;
        case AnimationTypes::Fade:
            Fade(stat);
            break;
    }
    // The case above has just stored the new tween here, so the handle is set.
    el::Tween& tween = *stat._tweenObj;
    tween.SetEase(stat._easeType).SetDelay(stat._delay);
    if (_ignoreTimeScale)
        tween.SetIgnoreTimeScale();
}

void TweenUI::Fade(TweenStat& stat) {
    if (!_cg) {
        _cg = gameObject().GetComponent<el::CanvasGroup>();
        if (!_cg)
            _cg = gameObject().AddComponent<el::CanvasGroup>();
    }
    _cg->alpha = stat._from.x;
    stat._tweenObj = el::ui::FadeTo(*_cg, stat._to.x, stat._duration);
}

el::RectTransform& TweenUI::Rect() {
    if (!_rect) {
        _rect = el::ui::RectTransformOf(gameObject());
        // The rest position is read before Move shifts the element; read later, it would take in
        // the offset.
        _defaultPos = {_rect->anchoredPosition.x, _rect->anchoredPosition.y, 0};
    }
    return *_rect;
}

void TweenUI::Move(TweenStat& stat) {
    el::RectTransform& rect = Rect();
    // Offsets count from the rest position: at rest (10, 20), a _from of (0, -100) starts at (10,
    // -80), and a _to of (0, 0) ends at rest.
    el::Vec2 rest{_defaultPos.x, _defaultPos.y};
    rect.anchoredPosition = rest + el::Vec2{stat._from.x, stat._from.y};
    stat._tweenObj =
        el::ui::AnchorPosTo(rect, rest + el::Vec2{stat._to.x, stat._to.y}, stat._duration);
}

void TweenUI::Scale(TweenStat& stat) {
    el::RectTransform& rect = Rect();
    rect.SetLocalScale(stat._from);
    stat._tweenObj = el::ui::ScaleTo(rect, stat._to, stat._duration);
}

}  // namespace exitlane
