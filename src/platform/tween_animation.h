#pragma once
// Tween animations: one tween configured on an interface element in the scene, played on demand.

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace el {

/// A tween set up with the scene on an interface element (a pop of its scale, a fade, a slide
/// from an offset) and started by `Play`, or each time the element is enabled. Every play starts
/// over: the running one ends where it is, the start value is applied at once (also during the
/// delay), and the tween runs to the end value. A move is relative to the element's rest
/// position, its anchored position when the component is created.
class TweenAnimation : public Component {
public:
    enum class Kind { Fade, Move, Scale };

    Kind kind = Kind::Scale;
    /// Start value: opacity in x (Fade, through a canvas group added when there is none), offset
    /// from the rest position in x and y (Move), local scale (Scale).
    Vec3 from;
    /// End value, read as `from` is.
    Vec3 to{1, 1, 1};
    float duration = 0.5f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    /// Passes in all, -1 for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    /// Plays each time the element is enabled.
    bool autoPlay = false;

    /// Starts the animation from the beginning.
    void Play();
    bool isPlaying() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Vec2 _restPosition;
    Handle<Tween> _tween;
};

}  // namespace el
