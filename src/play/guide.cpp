/*
 * Teaches the controls with an animated finger and the obstacles with a short line of text; each
 * lesson ends for good once its key is marked in the preferences. Every frame Update asks Stroke
 * for a path in screen pixels, and ShowFinger moves the finger along it or hides it. UpdateLine
 * runs afterwards because it starts no new line once ShowFinger has set _fingerShown. Outside play
 * both finger and line are hidden.
 */
#include "play/guide.h"

#include <cmath>

#include "flow/game_manager.h"
#include "persistence/data_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_text.h"
#include "play/car.h"
#include "play/door.h"
#include "play/runner_motion.h"
#include "play/scene_puzzle.h"
#include "puzzle/next_move.h"
#include "puzzle/slide.h"

namespace exitlane {

namespace {

/// How far along its lane the finger slides, in world units, and how far the steering finger
/// swings to each side of the figure, in screen widths.
constexpr float kSwipeLength = 3;
constexpr float kSteerSwing = 0.18f;

/// Whether a wall stands in some car's lane: swiped one way or the other through an otherwise
/// empty lot, the car would meet the wall. Walls that only fence the road are not worth a word.
bool AWallStandsInALane(const el::Scene& scene) {
    std::vector<Car*> cars;
    puzzle::Lot lot = PuzzleOfScene(scene, cars);
    for (int vehicle = 0; vehicle < static_cast<int>(lot.vehicles.size()); ++vehicle)
        for (int sense : {-1, 1})
            if (puzzle::SlideOf(lot, vehicle, sense, puzzle::Bit(vehicle)).end ==
                puzzle::SlideEnd::Bounces)
                return true;
    return false;
}

}  // namespace

// The preference is read once per key and then answered from _seen, since the question comes up
// every frame. MarkSeen therefore writes both: changing the preference alone would leave an old
// false in the cache.
bool Guide::Seen(std::string_view key) {
    auto it = _seen.find(key);
    if (it == _seen.end())
        it = _seen.emplace(key, el::Prefs().GetInt(key) == 1).first;
    return it->second;
}

void Guide::MarkSeen(std::string_view key) {
    el::Prefs().SetInt(key, 1);
    _seen[key] = true;
}

void Guide::Update() {
    GameManager* game = GameManager::Instance();
    bool playing = game && game->isGameStarted;
    ShowFinger(playing ? Stroke() : std::nullopt);
    if (playing)
        UpdateLine();
    else if (el::GameObject* pill = linePill.Get())
        pill->SetActive(false);
}

std::optional<std::pair<el::Vec2, el::Vec2>> Guide::Stroke() {
    if (scene().FindObjectOfType<RunnerMotion>())
        return SteerStroke();
    return SwipeStroke();
}

std::optional<std::pair<el::Vec2, el::Vec2>> Guide::SwipeStroke() {
    if (Seen(kSwipeSeenKey))
        return std::nullopt;
    const UserSessionModel& session = DataManager::Session();
    if (session.CurrentLevelHumanNumber() > 1 || session.CurrentLevelIsChallange()) {
        MarkSeen(kSwipeSeenKey);  // a level won already: the player knows the swipe
        return std::nullopt;
    }
    for (Car* car : scene().FindObjectsOfType<Car>())
        if (car->isMoving || car->isDriving) {
            MarkSeen(kSwipeSeenKey);
            return std::nullopt;
        }
    // The car and sense are kept once found, so NextMove does not search again each frame and the
    // finger stays with one move.
    if (!_car) {
        std::vector<Car*> cars;
        std::optional<puzzle::Step> move = puzzle::NextMove(PuzzleOfScene(scene(), cars));
        if (!move)
            return std::nullopt;
        _car = cars[move->vehicle];
        _sense = move->sense;
    }
    el::Camera* camera = el::Camera::main(scene());
    if (!camera)
        return std::nullopt;
    el::Vec3 from = _car->transform().position();
    el::Vec3 axis = _car->moveType == MoveTypes::Vertical ? el::Vec3{0, 0, 1} : el::Vec3{1, 0, 0};
    return std::pair{camera->WorldToScreenPoint(from),
                     camera->WorldToScreenPoint(from + axis * (kSwipeLength * _sense))};
}

std::optional<std::pair<el::Vec2, el::Vec2>> Guide::SteerStroke() {
    if (Seen(kSteerSeenKey))
        return std::nullopt;
    const el::Input& input = scene().input();
    if (input.GetMouseButtonDown(0)) {
        MarkSeen(kSteerSeenKey);
        return std::nullopt;
    }
    el::Camera* camera = el::Camera::main(scene());
    RunnerMotion* runner = scene().FindObjectOfType<RunnerMotion>();
    if (!camera || !runner)
        return std::nullopt;
    // Under the figure, from one side to the other.
    el::Vec2 at = camera->WorldToScreenPoint(runner->transform().position());
    // On a screen 1080 pixels wide the finger swings 194.4 pixels to each side, 97.2 pixels below
    // the figure's point.
    float swing = kSteerSwing * static_cast<float>(input.screenWidth());
    at.y -= swing / 2;
    return std::pair{at - el::Vec2{swing, 0}, at + el::Vec2{swing, 0}};
}

void Guide::ShowFinger(const std::optional<std::pair<el::Vec2, el::Vec2>>& stroke) {
    el::RectTransform* rect = finger.Get();
    if (!rect)
        return;
    rect->gameObject().SetActive(stroke.has_value());
    if (!stroke)
        return;
    _fingerShown = true;
    // Down on the start, along to the end, lifted; then again.
    double t = std::fmod(scene().time().time(), kStrokeSeconds) / kStrokeSeconds;
    // The finger rests until t is 0.15, travels until 0.75 and rests again. The next line smooths
    // both ends: t = 0.3 gives 0.25 here and then about 0.16 of the way.
    float along = static_cast<float>(std::clamp((t - 0.15) / 0.6, 0.0, 1.0));
    along = along * along * (3 - 2 * along);
    el::Vec2 at = stroke->first + (stroke->second - stroke->first) * along;
    const el::Input& input = scene().input();
    float scale = el::Canvas::ScaleFactor(input.screenWidth(), input.screenHeight());
    // Stroke points are pixels, while anchoredPosition is in canvas units: on a 540x960 screen the
    // scale is 0.5, so pixel 270 becomes 540.
    rect->anchoredPosition = at / scale;
    // The finger fades in before its travel starts and out after it ends: at t = 0.95 the fade is
    // 0.05 / 0.15, a third.
    float fade = t < 0.1    ? static_cast<float>(t / 0.1)
                 : t > 0.85 ? static_cast<float>((1 - t) / 0.15)
                            : 1;
    for (el::Image* image : rect->gameObject().GetComponentsInChildren<el::Image>())
        image->color.a = fade * (image->gameObject().name == "Ring" ? 0.35f : 0.95f);
}

bool Guide::WallInLane() {
    // Worked out once and kept, because UpdateLine can ask every frame for as long as the answer
    // is false.
    if (!_wallInLane)
        _wallInLane = AWallStandsInALane(scene());
    return *_wallInLane;
}

void Guide::UpdateLine() {
    el::GameObject* pill = linePill.Get();
    el::Text* label = line.Get();
    // Leaving before any MarkSeen call keeps a hint from counting as seen when there is no widget
    // to show it.
    if (!pill || !label)
        return;
    double now = scene().time().time();
    // A negative _lineUntil means no line is up. Expiry is handled before the choice below, so the
    // wall line can follow the barrier line in the same frame.
    if (_lineUntil >= 0 && now >= _lineUntil)
        _lineUntil = -1;
    if (_lineUntil < 0 && !_fingerShown) {
        std::string_view text;
        if (scene().FindObjectOfType<Door>() && !Seen(kBarrierSeenKey)) {
            MarkSeen(kBarrierSeenKey);
            text = kBarrierLine;
        } else if (!Seen(kWallSeenKey) && WallInLane()) {
            MarkSeen(kWallSeenKey);
            text = kWallLine;
        }
        if (!text.empty()) {
            label->text = text;
            _lineUntil = now + kLineSeconds;
        }
    }
    pill->SetActive(_lineUntil >= 0);
}

}  // namespace exitlane
