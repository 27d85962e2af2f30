/*
 * Moves a car in two phases, along its lane and then along the road. In the lane, Move sets a
 * target and Update steps towards it; a crash clears isMoving until GoBack sets a nearer target
 * for the same Update. CalculateDrivingPath clears isMoving too, which idles Update, and hands the
 * transform to tweens: each finished one calls PlayAutopilot for the next waypoint, until DriveOn
 * follows the last.
 */
#include "play/car.h"

#include "audio/sound_controller.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/vibration.h"
#include "play/path_manager.h"

namespace exitlane {

namespace {
constexpr float kLaneLength = 15;
constexpr float kBackOff = 0.45f;
constexpr float kBackOffWait = 0.25f;
constexpr float kRetryWait = 0.5f;
constexpr float kDrivingSpeed = 15;
constexpr float kTurnSeconds = 0.35f;
/// Past the road's last waypoint a car drives on straight ahead this far, out of the picture,
/// rather than stopping where the player would see the cars pile up.
constexpr float kDriveOnDistance = 40;
constexpr float kArrived = 0.001f;
constexpr float kBounceFxOffset = 3;
constexpr int kCrashVibrationMs = 30;
}  // namespace

// The root lookup needs the car still attached to its level, so it has to come before OnEnable,
// which detaches the car and makes it its own root.
void Car::Awake() {
    myBoxCollider = gameObject().GetComponent<el::BoxCollider>();
    crashFx = gameObject().GetComponentInChildren<el::ParticleEffect>();
    // While a level is rebuilt the old one is still in the scene: take the path of this car's
    // own level first.
    pathManager = gameObject().root().GetComponentInChildren<PathManager>();
    if (!pathManager)
        pathManager = scene().FindObjectOfType<PathManager>();
}

void Car::OnEnable() {
    gameObject().SetParent(nullptr);
}

// Turns the swipe sense into a sense along the car's forward axis. Opposite-facing cars get
// opposite signs, so one swipe sense moves both the same way: at yaw 180, direction 1 gives
// movementDirection -1 and a target 15 units behind the car.
void Car::Move(int direction) {
    lastDirection = direction;
    isMoving = true;
    lastPosition = transform().position();
    float yaw = transform().localEulerAngles().y;
    int correction = (yaw == 180.0f || yaw == 270.0f) ? -1 : 1;
    movementDirection = direction * correction;
    targetPosition = lastPosition + transform().forward() * (movementDirection * kLaneLength);
}

void Car::Update() {
    if (!isMoving)
        return;
    float step = speed * scene().time().deltaTime();
    el::Vec3 position = transform().position();
    el::Vec3 toTarget = targetPosition - position;
    float remaining = toTarget.Length();
    // Snapping to the target on the last step prevents overshoot and keeps a remaining distance of
    // zero out of the division below.
    if (remaining <= step)
        position = targetPosition;
    else
        position += toTarget * (step / remaining);
    transform().SetPosition(position);
    if (el::Distance(position, targetPosition) < kArrived)
        isMoving = false;
}

el::Vec3 Car::CalculateCrashPoint(const el::Collision& collision) {
    if (collision.contacts.empty())
        return collision.gameObject->transform().position();
    el::Vec3 sum;
    for (el::Vec3 p : collision.contacts)
        sum += p;
    return sum / static_cast<float>(collision.contacts.size());
}

void Car::PlayCrashFx(el::Vec3 crashPosition) {
    if (SoundController* sound = SoundController::Instance()) {
        if (sound->_vibrationEnable)
            el::Vibrate(kCrashVibrationMs);
        sound->PlayAudio(SoundType::CrashSound);
    }
    if (crashFx) {
        crashFx->transform().SetPosition(crashPosition);
        crashFx->Play();
    }
}

void Car::Crash() {
    isMoving = false;
    StartCoroutine(GoBack());
}

el::Routine Car::GoBack() {
    co_await el::Wait(kBackOffWait);
    el::Vec3 position = transform().position();
    el::Vec3 backPoint = position - transform().forward() * (movementDirection * kBackOff);
    // The car does not back off beyond where its move began: one that crashed 0.2 units into the
    // move returns those 0.2 units, not 0.45.
    bool pastStart = el::Distance(position, backPoint) > el::Distance(position, lastPosition);
    targetPosition = pastStart ? lastPosition : backPoint;
    isMoving = true;
}

el::Routine Car::ContinueMove() {
    co_await el::Wait(kRetryWait);
    Move(lastDirection);
}

void Car::OnCollisionEnter(const el::Collision& collision) {
    el::GameObject& other = *collision.gameObject;
    if (other.CompareTag("Car") && other.GetComponent<Car>() && isMoving) {
        PlayCrashFx(CalculateCrashPoint(collision));
        Crash();
        OnCrash.Raise(CrashType::Car);
    }
    if (other.CompareTag("Wall")) {
        PlayCrashFx(CalculateCrashPoint(collision));
        Crash();
        OnCrash.Raise(CrashType::Obstacle);
    }
}

void Car::OnTriggerEnter(el::BoxCollider& other) {
    el::GameObject& object = other.gameObject();
    if (object.CompareTag("Car")) {
        Car* car = object.GetComponent<Car>();
        // A driving car's collider is a trigger, so running into one is handled here and not in
        // OnCollisionEnter. OnCrash is not raised.
        if (car && car->isDriving && isMoving) {
            // The lane car ran into a car already on the road: bounce back and try the same
            // swipe again shortly, at no cost.
            if (crashFx) {
                el::Transform& fx = crashFx->transform();
                el::Vec3 carPosition = transform().position();
                el::Vec3 local{carPosition.x, fx.localPosition().y, carPosition.z};
                local += fx.right() * (movementDirection * kBounceFxOffset);
                fx.SetLocalPosition(local);
                PlayCrashFx(local);
            } else {
                PlayCrashFx(transform().position());
            }
            Crash();
            StartCoroutine(ContinueMove());
        }
    }
    if (object.CompareTag("Finish"))
        CarReached();
}

void Car::CalculateDrivingPath(int index) {
    isMoving = false;
    isDriving = true;
    if (myBoxCollider)
        myBoxCollider->SetTrigger(true);
    myPath =
        pathManager ? pathManager->GeneratePath(index) : std::vector<el::Handle<el::GameObject>>{};
    pathIndex = 0;
    // The car's heading serves DriveOn when the path is empty: pathIndex 0 then equals the size at
    // once, and the car drives straight ahead.
    _legDirection = transform().forward();
    StartAutopilot();
}

void Car::StartAutopilot() {
    if (SoundController* sound = SoundController::Instance()) {
        sound->PlayAudio(SoundType::CarRidesSound);
    }
    PlayAutopilot();
}

void Car::PlayAutopilot() {
    if (pathIndex == static_cast<int>(myPath.size())) {
        DriveOn();
        return;
    }
    if (pathIndex > static_cast<int>(myPath.size()))
        return;
    el::GameObject* waypoint = myPath[pathIndex].Get();
    if (!waypoint)
        return;
    el::Vec3 target = waypoint->transform().position();
    float distance = el::Distance(transform().position(), target);
    if (distance > 0)
        _legDirection = (target - transform().position()) / distance;
    if (pathIndex >= 1)
        el::tween::LookAt(transform(), target, kTurnSeconds);
    // The tween may finish after the car is destroyed, so the callback holds a handle and lets the
    // chain end when it yields null.
    el::Handle<Car> self(this);
    el::tween::MoveTo(transform(), target, distance / kDrivingSpeed)
        .SetEase(el::Ease::Linear)
        .OnComplete([self] {
            if (Car* car = self.Get()) {
                ++car->pathIndex;
                car->PlayAutopilot();
            }
        });
}

// The increment takes pathIndex past the path's size, so a further PlayAutopilot call returns
// without starting a second drive. The 40 units take about 2.67 s.
void Car::DriveOn() {
    ++pathIndex;
    el::Vec3 ahead = transform().position() + _legDirection * kDriveOnDistance;
    el::tween::MoveTo(transform(), ahead, kDriveOnDistance / kDrivingSpeed)
        .SetEase(el::Ease::Linear);
}

}  // namespace exitlane
