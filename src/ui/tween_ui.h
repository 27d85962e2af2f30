#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "ui/tween_stat.h"

namespace el {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace el

namespace exitlane {

/// The in and out animation of one menu element (a panel, a button, a text): one tween played
/// each time the element is enabled, one played when its menu closes. Every enable first undoes
/// what the closing tween left (opacity 1, rest position, scale 1). A button on the element cannot
/// be pressed while its enable tween plays, nor once its menu is closing.
class TweenUI : public el::Component {
public:
    /// Play `_onEnable` when the element is enabled; configured.
    bool _setOnEnable = true;
    /// The element's tweens run on real time, whatever the game's time scale; configured.
    bool _ignoreTimeScale = false;
    /// Played when the element is enabled; configured.
    TweenStat _onEnable;
    /// Played when the element's menu closes; configured.
    TweenStat _onDisable;

    /// Plays the closing tween; called by the menu animation.
    void HandleOnDisable();
    /// Stops the closing tween where it is; called when its menu opens again while closing.
    void StopOnDisable();
    /// How long the closing tween takes, its delay included.
    float GetTweenDuraionOnDisable() const { return _onDisable._delay + _onDisable._duration; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void HandleTween(TweenStat& stat);
    void Fade(TweenStat& stat);
    void Move(TweenStat& stat);
    void Scale(TweenStat& stat);
    void ResetTweenValue();
    /// The element's rectangle, taken with its rest position on first use.
    el::RectTransform& Rect();

    el::Handle<el::CanvasGroup> _cg;
    el::Handle<el::Button> _btn;
    el::Handle<el::RectTransform> _rect;
    /// The element's rest position: its anchored position when it was first moved or scaled.
    el::Vec3 _defaultPos;
};

}  // namespace exitlane
