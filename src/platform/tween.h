#pragma once
// Tweens: values of scene objects animated over a duration with an ease.
//
//   el::tween::MoveTo(transform(), target, 0.5f).SetEase(el::Ease::Linear).OnComplete([] { ... });

#include <functional>
#include <memory>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace el {

class GameObject;
class Transform;

/// Ease curves, written from their formulas; `OutQuad` is the default.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
};

/// The eased value of `t` in [0, 1].
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

/// One running tween. It belongs to an object and ends when that object is destroyed. Setters
/// return the tween so that calls can be chained right after it is created; whoever keeps it
/// longer holds a `Handle<Tween>`, which reads as empty once the engine has dropped the ended
/// tween.
class Tween : public Object {
public:
    /// Called once when the tween starts (after its delay): captures start values.
    using StartFn = std::function<void()>;
    /// Called with the eased progress in [0, 1] (beyond it for overshooting eases).
    using ApplyFn = std::function<void(float)>;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// Plays `count` times in all (-1: forever); yoyo runs every second pass backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on real time, unaffected by the time scale.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& OnComplete(std::function<void()> callback);
    /// Ends the tween where it is, without its completion callback.
    void Kill() { _killed = true; }
    bool isActive() const { return !_killed && !_finished; }

private:
    friend class Tweens;
    Handle<GameObject> _target;
    float _duration = 0;
    float _delay = 0;
    float _elapsed = 0;
    int _loops = 1;
    int _loopsDone = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _ignoreTimeScale = false;
    bool _started = false;
    bool _finished = false;
    bool _killed = false;
    StartFn _start;
    ApplyFn _apply;
    std::function<void()> _onComplete;
};

/// Runs every tween of the scene, once per frame after the timed routines.
class Tweens {
public:
    /// A new tween on `target`; the factory functions below build on it.
    Tween& Add(GameObject& target, float duration, Tween::StartFn start, Tween::ApplyFn apply);
    /// Ends every tween of an object, without completion callbacks.
    void KillTweensOf(const GameObject& target);
    /// Advances every tween; completion callbacks run here.
    void Update(float deltaTime, float unscaledDeltaTime);
    /// Tweens still running.
    int activeCount() const;

private:
    std::vector<std::unique_ptr<Tween>> _tweens;
};

namespace tween {

/// World position to `target`.
Tween& MoveTo(Transform& transform, Vec3 target, float duration);
/// World position by `offset` from where it is when the tween starts.
Tween& MoveBy(Transform& transform, Vec3 offset, float duration);
/// Turns to face `target` (world up), the short way round.
Tween& LookAt(Transform& transform, Vec3 target, float duration);
/// Local rotation to the given Euler angles, the short way round.
Tween& LocalRotateTo(Transform& transform, Vec3 euler, float duration);
/// Local scale to `scale`.
Tween& ScaleTo(Transform& transform, Vec3 scale, float duration);

}  // namespace tween
}  // namespace el
