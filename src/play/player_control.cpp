/*
 * Turns the figure's physical contacts into game events, told apart by the tag of the object
 * touched. Solid collisions can end the game, while trigger volumes stand for coins and the
 * finish. A coin also advances the counter that picks a praise banner. The game manager is looked
 * up at each event, and without one the scene effects still happen but no score, banner or panel
 * follows.
 */
#include "play/player_control.h"

#include "flow/game_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_tween.h"

namespace exitlane {

namespace {

constexpr float kPopSeconds = 0.3f;
constexpr float kPopRise = 20;

}  // namespace

void PlayerControl::PlusSpawner() {
    ++perfectCounter;
    if (plusText) {
        // The completion callback runs later, so it holds a handle and tests it first, in case the
        // text's object is gone by then.
        el::Handle<el::GameObject> text(plusText->gameObject());
        text->SetActive(true);
        el::tween::ScaleTo(text->transform(), {2, 2, 2}, kPopSeconds)
            .SetLoops(1, el::LoopType::Yoyo)
            .OnComplete([text] {
                if (!text)
                    return;
                el::tween::ScaleTo(text->transform(), {1, 1, 1}, kPopSeconds);
                text->SetActive(false);
            });
        if (auto* rect = text->GetComponent<el::RectTransform>())
            el::ui::AnchorPosTo(*rect, rect->anchoredPosition + el::Vec2{0, kPopRise}, kPopSeconds);
    }
    GameManager* game = GameManager::Instance();
    int c = perfectCounter;
    // Calls 1, 2 and 3 give nothing, `Amazer` and `Perfector`. Call 4 makes the counter 4, which
    // is set back to 1 with no banner, so call 5 counts as 2 again.
    if (c > 3)
        perfectCounter = 1;
    else if (c % 2 == 0 && game)
        game->Amazer();
    else if (c % 3 == 0 && game)
        game->Perfector();
}

void PlayerControl::GameOver(el::GameObject& hit) {
    scene().Destroy(hit);
    if (GameManager* game = GameManager::Instance())
        game->ShowGameOverPanel();
    el::log::Info("Game Over");
}

void PlayerControl::OnCollisionEnter(const el::Collision& collision) {
    el::GameObject* other = collision.gameObject;
    if (!other)
        return;
    if (other->tag() == "Enemy")
        GameOver(*other);
    if (other->tag() == "Car")
        GameOver(*other);
}

void PlayerControl::OnTriggerEnter(el::BoxCollider& other) {
    el::GameObject& object = other.gameObject();
    GameManager* game = GameManager::Instance();
    if (object.tag() == "Coin") {
        if (game)
            game->AddCoin(1);
        scene().Destroy(object);
        PlusSpawner();
    }
    if (object.tag() == "Finish") {
        if (game)
            StartCoroutine(game->ShowWinnerPanel());
        if (confeti)
            confeti->Play();
    }
}

}  // namespace exitlane
