#pragma once

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace exitlane {

/// What a UI tween animates.
enum class AnimationTypes {
    /// The element's opacity.
    Fade = 0,
    /// Its anchored position, relative to its rest position.
    Move = 1,
    /// Its scale.
    Scale = 2,
};

/// The settings of one UI tween, configured with the scene.
struct TweenStat {
    float _duration = 0.5f;
    /// Seconds before the tween starts; the start value is applied at once.
    float _delay = 0;
    /// Start value: opacity in x (Fade), offset from the rest position in x, y (Move), scale
    /// (Scale).
    el::Vec3 _from;
    /// End value, read as `_from` is.
    el::Vec3 _to;
    AnimationTypes _animationType = AnimationTypes::Fade;
    el::Ease _easeType = el::Ease::OutQuad;
    /// The tween last started with these settings; empty once it has ended.
    el::Handle<el::Tween> _tweenObj;
};

}  // namespace exitlane
