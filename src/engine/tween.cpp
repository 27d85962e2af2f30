/*
 * Runs timed changes of values on game objects. The functions in the tween namespace build two
 * closures, one that reads the starting value and one that writes the value at an eased progress,
 * and hand them to Tweens::Add. Tweens::Update then drives each stored tween through its delay and
 * its passes, running the start closure once when the delay is over. Since the setters return the
 * tween, settings can be chained onto the new tween before the next update reads them. Ended and
 * killed tweens stay in the list until the end of an update, so callbacks may add or kill tweens
 * while it is being walked.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace el {

namespace {

constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at height 1, where t is 1/d, 2/d and 2.5/d. Between those points the
// curve dips to 0.75, 0.9375 and 0.984375, the constants added below, and at t = 1 it is back at
// 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The value between `from` and `to` at eased progress p, exactly `to` at the end of the way.
Vec3 Mix(Vec3 from, Vec3 to, float p) {
    // Progress can pass below 0 or above 1 here, because the Back and Elastic curves overshoot.
    return p == 1 ? to : Lerp(from, to, p);
}

// The signed turn in degrees from `from` to `to` the short way round, in (-180, 180].
float ShortTurn(float from, float to) {
    // The result range rests on NormalizeAngle answering in [0, 360). From 350 to 10 the
    // difference -340 becomes 20; from 10 to 350 it is 340 and becomes -20.
    float d = NormalizeAngle(to - from);
    return d > 180 ? d - 360 : d;
}

}  // namespace

// Times outside 0..1 are clamped, and both ends are answered without the formulas, which do not
// all hit them: InElastic would give about -0.0005 at 0 and OutElastic about 1.0005 at 1.
float Evaluate(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    constexpr float c1 = kBackOvershoot;
    // InOutBack halves the height of each of its two arcs, so it needs a larger constant to dip as
    // far as InBack: both go down to about -0.1.
    constexpr float c2 = kBackOvershoot * 1.525f;
    constexpr float c3 = kBackOvershoot + 1;
    constexpr float c4 = 2 * kPi / 3;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InBounce:
            // An In curve is the Out curve turned about the middle: 1 - Out(1 - t). InOutBounce
            // below puts the two together at half height, so t = 0.25 gives (1 - OutBounce(0.5)) /
            // 2, about 0.117.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Any negative count becomes -1, which Update takes as endless; 0 is raised to 1, so a tween
    // makes at least one pass.
    _loops = count < 0 ? -1 : std::max(count, 1);
    _loopType = type;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    _ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

// The returned reference survives growth of the list because each tween has its own heap
// allocation. It ends when Update erases the tween, so it must not be kept past that.
Tween& Tweens::Add(GameObject& target, float duration, Tween::StartFn start, Tween::ApplyFn apply) {
    auto tween = std::make_unique<Tween>();
    tween->_target = Handle<GameObject>(target);
    tween->_duration = std::max(duration, 0.0f);
    tween->_start = std::move(start);
    tween->_apply = std::move(apply);
    Tween& ref = *tween;
    _tweens.push_back(std::move(tween));
    return ref;
}

// The list itself is left alone, so a callback may call this in the middle of Update.
void Tweens::KillTweensOf(const GameObject& target) {
    for (auto& tween : _tweens)
        if (tween->_target.Get() == &target)
            tween->Kill();
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    // Completion callbacks may start tweens; those are first advanced on the next update.
    size_t count = _tweens.size();
    // Going by index matters: a callback that adds a tween can reallocate the vector, which would
    // break iterators. The reference taken below stays good, as it points at the tween and not
    // into the vector.
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *_tweens[i];
        if (!tween.isActive())
            continue;
        // This must come before the closures run: those of the tween namespace hold the Transform
        // by plain reference.
        if (!tween._target) {  // its object is gone: the tween ends with it, silently
            tween._killed = true;
            continue;
        }
        float step = tween._ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        tween._elapsed += step;
        if (!tween._started) {
            if (tween._elapsed < tween._delay)
                continue;
            // Time beyond the delay counts for the first pass: with a delay of 0.5 and 0.6
            // elapsed, the tween starts 0.1 seconds in.
            tween._elapsed -= tween._delay;
            tween._started = true;
            if (tween._start)
                tween._start();
        }
        // Whole passes that are over; a tween without duration finishes one pass per update.
        while (tween.isActive()) {
            // Under Yoyo the second, fourth and later even passes run back. They evaluate the ease
            // at 1 - t, so they retrace the same curve instead of easing afresh.
            bool backwards = tween._loopType == LoopType::Yoyo && tween._loopsDone % 2 == 1;
            if (tween._duration > 0 && tween._elapsed < tween._duration) {
                float t = tween._elapsed / tween._duration;
                tween._apply(Evaluate(tween._ease, backwards ? 1 - t : t));
                break;
            }
            // A long step still lands on the end of each pass it covers. With duration 1, three
            // loops and 2.3 elapsed, two ends are applied and the third pass goes on at 0.3.
            tween._apply(backwards ? 0.0f : 1.0f);
            tween._elapsed = tween._duration > 0 ? tween._elapsed - tween._duration : 0;
            ++tween._loopsDone;
            if (tween._loops >= 0 && tween._loopsDone >= tween._loops) {
                // Set before the callback, so that a callback asking about this tween already
                // finds it ended.
                tween._finished = true;
                if (tween._onComplete)
                    tween._onComplete();
                break;
            }
            // Without this, an endless tween of zero duration would never leave the loop.
            if (tween._duration <= 0)
                break;
        }
    }
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return !t->isActive(); });
}

// Tweens whose object has gone since the last update are still in the list, so they are filtered
// out here.
int Tweens::activeCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](auto& t) { return t->isActive() && t->_target; }));
}

namespace tween {

Tween& MoveTo(Transform& transform, Vec3 target, float duration) {
    // Shared storage: the start closure writes the value that the apply closure later reads.
    auto from = std::make_shared<Vec3>();
    return transform.gameObject().scene().tweens().Add(
        transform.gameObject(), duration, [&transform, from] { *from = transform.position(); },
        [&transform, from, target](float p) { transform.SetPosition(Mix(*from, target, p)); });
}

// The offset counts from where the transform stands when the delay ends, not from where it stands
// at this call.
Tween& MoveBy(Transform& transform, Vec3 offset, float duration) {
    auto from = std::make_shared<Vec3>();
    return transform.gameObject().scene().tweens().Add(
        transform.gameObject(), duration, [&transform, from] { *from = transform.position(); },
        [&transform, from, offset](float p) {
            transform.SetPosition(Mix(*from, *from + offset, p));
        });
}

// Both rotations are fixed when the tween starts; later movement of the transform does not change
// the heading.
Tween& LookAt(Transform& transform, Vec3 target, float duration) {
    struct Turn {
        Quat from, to;
    };
    auto turn = std::make_shared<Turn>();
    return transform.gameObject().scene().tweens().Add(
        transform.gameObject(), duration,
        [&transform, turn, target] {
            turn->from = transform.rotation();
            Vec3 direction = target - transform.position();
            // Standing on the target there is nothing to face: keep the rotation.
            turn->to = direction.Length() > 1e-6f ? Quat::LookRotation(direction) : turn->from;
        },
        [&transform, turn](float p) {
            transform.SetRotation(p == 1 ? turn->to : Slerp(turn->from, turn->to, p));
        });
}

// Each Euler angle takes its own short way, so a turn is at most 180 degrees per axis: from 0 to
// 270 it goes by -90.
Tween& LocalRotateTo(Transform& transform, Vec3 euler, float duration) {
    struct Turn {
        Vec3 from, by;
    };
    auto turn = std::make_shared<Turn>();
    return transform.gameObject().scene().tweens().Add(
        transform.gameObject(), duration,
        [&transform, turn, euler] {
            turn->from = transform.localEulerAngles();
            turn->by = {ShortTurn(turn->from.x, euler.x), ShortTurn(turn->from.y, euler.y),
                        ShortTurn(turn->from.z, euler.z)};
        },
        [&transform, turn, euler](float p) {
            // On the way an angle may leave the usual range, such as 350 to 370 for a turn to 10;
            // the last step writes the requested 10 itself.
            transform.SetLocalEulerAngles(p == 1 ? euler : turn->from + turn->by * p);
        });
}

Tween& ScaleTo(Transform& transform, Vec3 scale, float duration) {
    auto from = std::make_shared<Vec3>();
    return transform.gameObject().scene().tweens().Add(
        transform.gameObject(), duration, [&transform, from] { *from = transform.localScale(); },
        [&transform, from, scale](float p) { transform.SetLocalScale(Mix(*from, scale, p)); });
}

}  // namespace tween
}  // namespace el
