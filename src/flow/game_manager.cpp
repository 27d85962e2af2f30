/*
 * Runs a level from spawning it to paying its reward. Start and RestartCurrentLevel spawn the
 * session's current level and set the lives; StartGame opens play, and crashes then use up lives
 * until the game is over. A win goes through ShowWinnerPanel, a short wait and AnnounceWin to
 * LevelUp, which records the result and adds the coins. Progress lives in the session model shared
 * through DataManager, and the changes made here are followed by a save. Texts on the screen are
 * found by tag and written anew after a change.
 */
#include "flow/game_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "audio/sound_controller.h"
#include "core/hud_tags.h"
#include "core/level_events.h"
#include "flow/level_generator.h"
#include "persistence/data_manager.h"
#include "persistence/level_index.h"
#include "persistence/privacy_choice.h"
#include "platform/attribution.h"
#include "platform/build_config.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/scene.h"
#include "platform/shell.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace exitlane {

namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kWinnerWait = 1.5f;
constexpr float kPraiseSeconds = 0.5f;
constexpr int kChallengeEvery = 10;

void PlaySound(SoundType type) {
    if (SoundController* sound = SoundController::Instance())
        sound->PlayAudio(type);
}

// Nothing is reported unless the player has agreed.
void Track(const std::string& token) {
    if (PrivacyChoice::Agreed())
        el::Attribution().TrackEvent(token);
}

const el::AttributionTokens& Tokens() {
    return el::CurrentBuildConfig().attribution;
}

UserSessionModel& Session() {
    return DataManager::Session();
}

}  // namespace

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    scene().time().SetTargetFrameRate(kTargetFrameRate);
    // The session must be loaded before Start reads the current level from it.
    GetDatas();
}

void GameManager::GetDatas() {
    if (!DataManager::IsDataInit())
        DataManager::InitSaveData();
}

void GameManager::Start() {
    // Spawning also sets the lives, which UpdateAllDataUI then shows, so it has to come first.
    LevelGenerate(Session().CurrentLevelIndex());
    if (menus)
        menus->OpenFirst(Session().CurrentLevelIsChallange());
    UpdateAllDataUI();
}

void GameManager::LevelGenerate(int levelIndex) {
    if (LevelGenerator* catalogue = LevelGenerator::Instance())
        catalogue->SpawnLevelByIndex(levelIndex, Session().CurrentLevelIsChallange());
    // The lives are refilled even when there is no generator to spawn the level.
    _amountOfLife = GetCountLife();
}

int GameManager::GetCountLife() const {
    return LivesOfLevel(Session().CurrentLevelHumanNumber(), Session().CurrentLevelIsChallange());
}

void GameManager::StartGame(AnalitycsEventFrom from) {
    // CarCrash ignores crashes until this is set.
    isGameStarted = true;
    if (LevelEvents::OnStart.HasSubscribers())
        LevelEvents::OnStart.Raise(Session().CurrentLevelHumanNumber(),
                                   Session().CurrentLevelIsChallange(), std::string(Name(from)));
    Track(Tokens().LevelStartEventToken);
}

void GameManager::StartButton() {
    StartGame(AnalitycsEventFrom::next_level);
}

void GameManager::RestartCurrentLevel() {
    LevelGenerate(Session().CurrentLevelIndex());
    UpdateAllDataUI();
    StartGame(AnalitycsEventFrom::restart);
}

// Refills the lives and resumes play without spawning the level again, unlike RestartCurrentLevel.
void GameManager::RetryGame() {
    _amountOfLife = GetCountLife();
    UpdateLifeText(_amountOfLife);
    StartGame(AnalitycsEventFrom::skip);
}

void GameManager::CarCrash() {
    // Both cars of one collision report it, and cars may still meet once the level is over: only
    // a crash during play costs a life, so the game-over step runs once.
    if (!isGameStarted)
        return;
    --_amountOfLife;
    UpdateLifeText(_amountOfLife);
    if (_amountOfLife <= 0)
        ShowGameOverPanel();
}

void GameManager::ShowGameOverPanel() {
    if (LevelEvents::OnLevelFailed.HasSubscribers())
        LevelEvents::OnLevelFailed.Raise(Session().CurrentLevelHumanNumber(),
                                         Session().CurrentLevelIsChallange());
    // Cleared after the event, so its listeners still see the game as started; from here on
    // further crashes cost nothing.
    isGameStarted = false;
    PlaySound(SoundType::FailSound);
    if (menus)
        menus->OpenGameOver();
    Track(Tokens().GameOverEventToken);
}

el::Routine GameManager::ShowWinnerPanel() {
    // The manager may be destroyed during the wait, so the code after it goes through a handle and
    // not through `this`.
    el::Handle<GameManager> self(this);
    // Cleared before the wait, so a crash during the celebration cannot turn the win into a loss.
    isGameStarted = false;
    if (confeti)
        confeti->Play();
    co_await el::Wait(kWinnerWait);
    if (self)
        self->AnnounceWin();
}

void GameManager::AnnounceWin() {
    if (LevelEvents::OnLevelPass.HasSubscribers())
        LevelEvents::OnLevelPass.Raise(Session().CurrentLevelHumanNumber(),
                                       Session().CurrentLevelIsChallange());
    PlaySound(SoundType::WinSound);
    // Taken before LevelUp, because it is worked out from the session's current level.
    LevelReward reward = CurrentLevelReward();
    if (menus)
        menus->OpenLevelComplete(reward);
    Track(Tokens().LevelCompleteEventToken);
    LevelUp(reward.coinCount * reward.coinXCount);
}

void GameManager::Amazer() {
    Praise(amazing);
}

void GameManager::Perfector() {
    Praise(perfect);
}

void GameManager::Praise(el::Image* banner) {
    if (!banner)
        return;
    // The banner may be gone when the tween ends, so the callback holds a handle and checks it.
    el::Handle<el::GameObject> shown(banner->gameObject());
    shown->SetActive(true);
    el::tween::ScaleTo(banner->transform(), {5, 5, 5}, kPraiseSeconds)
        .SetEase(el::Ease::OutBounce)
        .OnComplete([shown] {
            if (!shown)
                return;
            // Brings the scale back to 1, so that the next praise has room to grow to 5 again.
            el::tween::ScaleTo(shown->transform(), {1, 1, 1}, 0);
            shown->SetActive(false);
        });
}

void GameManager::SceneLoad() {
    scene().LoadScene(0);
}

LevelReward GameManager::CurrentLevelReward() const {
    bool challenge = Session().CurrentLevelIsChallange();
    int human = Session().CurrentLevelHumanNumber();
    // The last value is the challenge that this win opens, or 0 for none: ordinary level 20 gives
    // 2, level 21 gives 0, and a challenge gives 0.
    return {challenge ? CountCoinChallengeLevelUp : CountCoinLevelUp,
            challenge ? XCoinChallengeLevelUpRewarded : XCoinLevelUpRewarded,
            !challenge && human % kChallengeEvery == 0 ? human / kChallengeEvery : 0};
}

// Records the win of the current level and pays `rewardCoins`. Both kinds of level are matched by
// human number, so winning one again updates its record and does not add a second.
void GameManager::LevelUp(int rewardCoins) {
    UserSessionModel& session = Session();
    int human = session.CurrentLevelHumanNumber();
    if (session.CurrentLevelIsChallange()) {
        auto won = std::ranges::find(session.LevelChallenges, human, &LevelInfo::LevelHumanNumber);
        // A challenge missing from the list leaves no record, but its coins are still paid below.
        if (won != session.LevelChallenges.end()) {
            won->CoinReward = rewardCoins;
            won->IsWinner = true;
            DataManager::SaveData();
        }
    } else {
        auto& levels = session.LevelCompleteds;
        auto record = std::ranges::find(levels, human, &LevelInfo::LevelHumanNumber);
        if (record == levels.end()) {
            levels.push_back({human, 3, rewardCoins, true});
            // push_back may move the elements, so the iterator is taken afresh.
            record = levels.end() - 1;
        }
        // An older record gets its stars renewed but keeps the reward stored with it.
        record->CountStars = 3;
        if (human % kChallengeEvery == 0) {
            int number = human / kChallengeEvery;
            // Level 30 opens challenge 3, and winning level 30 again does not add it twice.
            if (std::ranges::find(session.LevelChallenges, number, &LevelInfo::LevelHumanNumber) ==
                session.LevelChallenges.end()) {
                LevelChallengeInfo challenge;
                challenge.LevelHumanNumber = number;
                challenge.CountStars = 3;
                challenge.CoinReward = rewardCoins;
                challenge.IsAvailableForPurchase = true;
                session.LevelChallenges.push_back(challenge);
            }
        }
        // The record is saved before the generator is told to move on.
        DataManager::SaveData();
        if (LevelGenerator* catalogue = LevelGenerator::Instance())
            catalogue->LevelUp(false);
    }
    AddCoin(rewardCoins);
    Track(Tokens().LevelUpEventToken);
    // A player with a win has progress to lose: the browser is asked to keep it.
    el::Shell().KeepStorage();
}

void GameManager::AddCoin(int newCoins) {
    PlaySound(SoundType::CoinSound);
    // Summed in 64 bits and then clamped, so a balance near the int limit stops there and does not
    // overflow.
    std::int64_t sum = std::int64_t{Session().UserCoins} + newCoins;
    Session().UserCoins = static_cast<int>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    DataManager::SaveData();
    UpdateCoinText(Session().UserCoins);
}

void GameManager::StartChallangeMode(int level) {
    // Challenges are numbered from 1 and indexed from 0, so challenge 3 has index 2. The level
    // itself is not spawned here.
    Session().SetLevel(level, level - 1, true);
    DataManager::SaveData();
}

void GameManager::StopChallangeMode() {
    // Ordinary play resumes at the level after the last one completed, not where it was left.
    int next = NextHumanNumber(DataManager::GetLastLevelCompleted());
    Session().SetLevel(next, OrdinaryCatalogueIndex(next), false);
    DataManager::SaveData();
}

void GameManager::SetTexts(std::string_view tag, const std::string& text) const {
    // The search skips inactive objects, so a hidden label keeps its old text until it is written
    // again while active.
    for (el::GameObject* object : scene().FindObjectsWithTag(tag))
        if (el::Text* widget = object->GetComponent<el::Text>())
            widget->text = text;
}

void GameManager::UpdateCoinText(int coin) {
    SetTexts(hud_tag::kCoins, std::to_string(coin));
}

void GameManager::UpdateLifeText(int amountOfLife) {
    SetTexts(hud_tag::kLives, std::to_string(amountOfLife));
}

void GameManager::UpdateLevelText(int newCount) {
    const char* word = Session().CurrentLevelIsChallange() ? "CHALLENGE " : "LEVEL ";
    SetTexts(hud_tag::kLevel, word + std::to_string(newCount));
}

void GameManager::UpdateAllDataUI() {
    UpdateCoinText(Session().UserCoins);
    // Shows the stored lives without working them out, so LevelGenerate or RetryGame must have set
    // them before.
    UpdateLifeText(_amountOfLife);
    UpdateLevelText(Session().CurrentLevelHumanNumber());
}

}  // namespace exitlane
