/*
 * Runs the hint from button press to timeout. A press with enough coins shows the next move at
 * once and takes the price only if there was one; with too few, it starts a rewarded advertisement
 * whose callbacks merely set flags for Update to act on. Both ways meet in ShowNextMove, which
 * asks the solver about the scene as it stands and passes the answer to Show or, without a move,
 * to ShowLabel. Update then ends whatever is on display and keeps the button's price current.
 */
#include "play/hint.h"

#include "ads/ad_manager.h"
#include "analytics/game_analytics.h"
#include "flow/game_manager.h"
#include "persistence/data_manager.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui_text.h"
#include "play/car.h"
#include "play/scene_puzzle.h"
#include "puzzle/next_move.h"

namespace exitlane {

namespace {

constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseGrowth = 0.12f;
constexpr el::Color kArrowColor{1.0f, 0.84f, 0.2f, 1};
/// The arrow hovers this far above the car's roof, as wide as the car and most of its length.
constexpr float kArrowLift = 0.4f;
constexpr float kArrowHeight = 0.15f;
constexpr float kArrowLengthShare = 0.8f;

}  // namespace

void Hint::ShowPriceOn(el::Text* label, el::GameObject* videoMark) {
    _label = label;
    _videoMark = videoMark;
    ShowCost();
}

void Hint::ShowCost() {
    // Having exactly the price is enough: with a price of 30, 30 coins show the number and 29 show
    // the video mark. HandleHintButton makes the same comparison, so the button offers what a
    // press will do.
    bool affordable = DataManager::Session().UserCoins >= price;
    if (el::Text* label = _label.Get()) {
        label->text = std::to_string(price);
        label->gameObject().SetActive(affordable);
    }
    if (el::GameObject* mark = _videoMark.Get())
        mark->SetActive(!affordable);
}

void Hint::HandleHintButton() {
    GameManager* game = GameManager::Instance();
    if (_showing || _adRunning || !game || !game->isGameStarted)
        return;
    // One moving car is enough to refuse the press, as the solver would otherwise plan on a lot
    // that is about to change.
    for (Car* car : scene().FindObjectsOfType<Car>())
        if (car->isMoving)
            return;
    if (DataManager::Session().UserCoins >= price) {
        // The coins go only after a move was shown, so a lot without a move costs nothing.
        if (ShowNextMove("coins"))
            game->AddCoin(-price);
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads)
        return;
    // Raised before the call, so that an outcome reported from within ShowRewarded can still lower
    // it.
    _adRunning = true;
    // The callbacks can run long after this press, so they hold a handle and do nothing once the
    // component is gone.
    el::Handle<Hint> self(this);
    auto ended = [self] {
        if (Hint* hint = self.Get())
            hint->_adRunning = false;
    };
    // The outcome only sets flags: the hint shows on the next frame once the advertisement is
    // off the screen.
    ads->ShowRewarded(
        [self] {
            if (Hint* hint = self.Get())
                hint->_rewardGranted = true;
        },
        ended, ended);
}

bool Hint::ShowNextMove(std::string_view source) {
    std::vector<Car*> cars;
    // PuzzleOfScene fills `cars` in step with the lot's vehicles, which is why the solver's
    // vehicle number can index `cars` below.
    std::optional<puzzle::Step> move = puzzle::NextMove(PuzzleOfScene(scene(), cars));
    if (!move) {
        ShowLabel(kNoMoveText);
        return false;
    }
    Show(*cars[move->vehicle], move->sense);
    const UserSessionModel& session = DataManager::Session();
    GameAnalytics::OnHintUsed(session.CurrentLevelHumanNumber(), session.CurrentLevelIsChallange(),
                              source);
    el::log::Info("Hint: {0} {1}", cars[move->vehicle]->gameObject().name,
                  move->sense > 0 ? "+1" : "-1");
    return true;
}

void Hint::Show(Car& car, int sense) {
    _showing = Shown{el::Handle<Car>(car), sense};
    _shownAt = scene().time().time();

    // The car's look pulses; its collider keeps its size, so the lot stays as it is.
    if (auto* look = car.gameObject().GetComponent<el::MeshRenderer>()) {
        // The unpulsed size is kept twice: the tween scales from its own copy, so growth never
        // adds up, and Hide restores from `_carSize`. At the peak a length of 2 becomes 2 * 1.12 =
        // 2.24, then shrinks back over the next 0.3 s.
        el::Vec3 size = _carSize = look->size;
        _pulse = &scene()
                      .tweens()
                      .Add(
                          car.gameObject(), kPulseSeconds, [] {},
                          [look, size](float t) { look->size = size * (1 + kPulseGrowth * t); })
                      .SetEase(el::Ease::InOutSine)
                      .SetLoops(-1, el::LoopType::Yoyo);
    }

    el::Vec3 size = car.myBoxCollider ? car.myBoxCollider->size : el::Vec3{1, 1, 1};
    bool alongX = car.moveType == MoveTypes::Horizontal;
    el::Vec3 position = car.transform().position();
    // Half the height leads from the car's middle to its roof, then comes the lift: a car 1 high
    // centred at y 0.5 gets its arrow at 1.4.
    position.y += size.y / 2 + kArrowLift;
    el::GameObject& arrow = scene().CreateObject("HintArrow", &gameObject());
    arrow.transform().SetPosition(position);
    // A yaw of 0 points along +z and 90 along +x, and the other sense adds half a turn: a
    // horizontal car with sense -1 gets 270.
    arrow.transform().SetEulerAngles(
        {0, alongX ? (sense > 0 ? 90.0f : 270.0f) : (sense > 0 ? 0.0f : 180.0f), 0});
    auto& mesh = arrow.AddComponent<el::MeshRenderer>();
    mesh.model = el::MeshModel::Arrow;
    mesh.size = {size.x, kArrowHeight, size.z * kArrowLengthShare};
    mesh.color = kArrowColor;
    _arrow = &arrow;
}

void Hint::Hide() {
    // OnDisable calls this whether or not a hint shows, so a call without one must change nothing.
    if (!_showing)
        return;
    // The pulse has to end before the size is put back, or its next step would overwrite the
    // restored size.
    if (el::Tween* pulse = _pulse.Get())
        pulse->Kill();
    if (Car* car = _showing->car.Get())
        if (auto* look = car->gameObject().GetComponent<el::MeshRenderer>())
            look->size = _carSize;
    if (el::GameObject* arrow = _arrow.Get())
        scene().Destroy(*arrow);
    _showing.reset();
}

void Hint::ShowLabel(std::string_view text) {
    // Only the no-move text starts the timer; while it runs, Update leaves the label alone instead
    // of writing the price over it.
    if (text == kNoMoveText) {
        el::log::Info("Hint: no car can leave the lot");
        _labelUntil = scene().time().time() + kShowSeconds;
    }
    if (el::Text* label = _label.Get()) {
        label->text = text;
        label->gameObject().SetActive(true);
    }
    if (el::GameObject* mark = _videoMark.Get())
        mark->SetActive(false);
}

void Hint::Update() {
    double now = scene().time().time();
    // The reward may be reported before the advertisement ends, so both flags are needed. Clearing
    // the grant first makes one reward pay for one hint.
    if (_rewardGranted && !_adRunning) {
        _rewardGranted = false;
        ShowNextMove("ad");
    }
    if (_labelUntil >= 0 || _showing)
        scene().application().KeepAwake();  // the label and the shown move time out
    if (_labelUntil >= 0 && now >= _labelUntil)
        _labelUntil = -1;
    // Refreshed each frame outside the timed text, so a change in coins switches between price and
    // video mark without any notice from elsewhere.
    if (_labelUntil < 0)
        ShowCost();
    if (!_showing)
        return;
    Car* car = _showing->car.Get();
    // The hint ends with whichever comes first: its car is gone, starts to move, is on the road,
    // or the time is up.
    if (!car || car->isMoving || car->isDriving || now >= _shownAt + kShowSeconds)
        Hide();
}

}  // namespace exitlane
