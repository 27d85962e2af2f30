/*
 * Builds the challenges panel from two sources: the catalogue says how many challenges there are,
 * the session's records say how each one stands. InitItems turns them into grid items and ends in
 * ShowPage, which shows one page of them. Unlocking changes the session, saves it and runs
 * InitItems again; playing or leaving a challenge changes the session's mode and then reloads the
 * scene.
 */
#include "ui/menus/challenges_panel_menu.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "flow/game_manager.h"
#include "flow/level_generator.h"
#include "persistence/data_manager.h"
#include "platform/game_object.h"
#include "platform/ui_button.h"
#include "platform/ui_grid_layout.h"
#include "platform/ui_text.h"
#include "ui/menu_controller.h"
#include "ui/menus/challenge_items.h"

namespace exitlane {

namespace {

// These scale with the challenge number: challenge 3 shows level 30 while unreached, costs 300
// coins to unlock and shows a reward of 600.
constexpr int kReachLevelsPerChallenge = 10;
constexpr int kUnlockPricePerChallenge = 100;
constexpr int kRewardPerChallenge = 200;

/// The session's first record of challenge `levelNumber`, or nullptr.
LevelChallengeInfo* FindRecord(int levelNumber) {
    // The pointer leads into the session's own list, so a write through it, as in UnlockItem,
    // changes the session itself.
    for (LevelChallengeInfo& record : DataManager::Session().LevelChallenges)
        if (record.LevelHumanNumber == levelNumber)
            return &record;
    return nullptr;
}

}  // namespace

void ChallengesPanelMenu::OnEnable() {
    if (GameManager* game = GameManager::Instance())
        game->UpdateAllDataUI();
}

void ChallengesPanelMenu::Start() {
    _menu = MenuController::Instance();
    // Open on the page of the furthest challenge reached.
    int furthest = 0;
    for (const LevelChallengeInfo& record : DataManager::Session().LevelChallenges)
        furthest = std::max(furthest, record.LevelHumanNumber);
    // Challenge numbers count from 1 and pages from 0, hence the -1: with 6 items a page,
    // challenge 6 gives page 0 and challenge 7 gives page 1. It must be set before InitItems,
    // which shows `_page` at its end.
    _page = _pageSize > 0 && furthest > 0 ? (furthest - 1) / _pageSize : 0;
    InitItems();
    OnButtonPressed(_backButton.Get(), [this] { BackHandle(); });
    // `_page` is read at the press, not when the listener is added, and ShowPage clamps the
    // result, so no bounds check is needed here.
    if (_previousPageButton)
        _previousPageButton->onClick.AddListener([this] { ShowPage(_page - 1); });
    if (_nextPageButton)
        _nextPageButton->onClick.AddListener([this] { ShowPage(_page + 1); });
}

void ChallengesPanelMenu::ShowPage(int page) {
    int count = static_cast<int>(_items.size());
    // Without a page size, one page takes all the items; the minimum of 1 keeps the divisions
    // below valid when there are none.
    int size = _pageSize > 0 ? _pageSize : std::max(count, 1);
    // Rounds up: 13 items at 6 a page give (13 + 5) / 6 = 3 pages. An empty panel still counts as
    // one page, so the clamp's upper bound never drops below 0.
    int pages = std::max(1, (count + size - 1) / size);
    _page = std::clamp(page, 0, pages - 1);
    for (int i = 0; i < count; ++i)
        if (_items[i])
            _items[i]->SetActive(i / size == _page);
    for (el::Button* button : {_previousPageButton.Get(), _nextPageButton.Get()})
        if (button)
            button->gameObject().SetActive(pages > 1);
    if (_previousPageButton)
        _previousPageButton->interactable = _page > 0;
    if (_nextPageButton)
        _nextPageButton->interactable = _page < pages - 1;
    if (_pageText)
        _pageText->text =
            pages > 1 ? std::to_string(_page + 1) + " / " + std::to_string(pages) : "";
}

void ChallengesPanelMenu::InitItems() {
    if (!_grid)
        return;
    // Hidden at once, so that the grid lays out only the new items in this frame.
    for (const auto& child : _grid->gameObject().children()) {
        child->SetActive(false);
        scene().Destroy(*child);
    }
    _items.clear();
    LevelGenerator* catalogue = LevelGenerator::Instance();
    // Without a level generator the panel is simply empty.
    int count = catalogue ? catalogue->ChallangeCount() : 0;
    for (int i = 1; i <= count; ++i) {
        const LevelChallengeInfo* record = FindRecord(i);
        el::GameObject* item = nullptr;
        // The order of these tests matters, from the furthest state back: UnlockItem sets
        // IsPurchased and leaves IsAvailableForPurchase as it was, so testing the latter first
        // would show a bought challenge as still locked.
        if (record && record->IsWinner) {
            item = &AddItem(_successItem);
            auto* success = item->GetComponent<ChallengeSuccessItem>();
            success->InitChallange(i, record->LeftMoves);
            // The button keeps a copy of the number rather than the record pointer, so a later
            // press does not depend on the record staying in place.
            int number = record->LevelHumanNumber;
            OnButtonPressed(success->playBtn.Get(), [this, number] { StartChallange(number); });
        } else if (record && record->IsPurchased) {
            item = &AddItem(_unLockItem);
            auto* unlocked = item->GetComponent<ChallengeUnLockItem>();
            unlocked->InitChallange(i, i * kRewardPerChallenge);
            int number = record->LevelHumanNumber;
            OnButtonPressed(unlocked->playBtn.Get(), [this, number] { StartChallange(number); });
        } else if (record && record->IsAvailableForPurchase) {
            item = &AddItem(_lockItem);
            auto* locked = item->GetComponent<ChallengeLockItem>();
            int price = i * kUnlockPricePerChallenge;
            locked->InitChallange(i, price);
            OnButtonPressed(locked->unlockBtn.Get(), [this, i, price] { UnlockItem(i, price); });
        } else {
            // Covers both a missing record and one with none of the three flags set.
            item = &AddItem(_reachItem);
            item->GetComponent<ChallengeReachItem>()->InitChallange(i * kReachLevelsPerChallenge);
        }
        // Exactly one item is added per round, so challenge n is at index n - 1; GetButton relies
        // on this.
        _items.push_back(item);
    }
    ShowPage(_page);
}

el::GameObject& ChallengesPanelMenu::AddItem(const el::ObjectTemplate& itemTemplate) {
    return scene().Instantiate(itemTemplate, "Challenge Item", &_grid->gameObject());
}

void ChallengesPanelMenu::UnlockItem(int levelNumber, int price) {
    UserSessionModel& session = DataManager::Session();
    LevelChallengeInfo* record = FindRecord(levelNumber);
    // The balance is checked at the press, since lock items are built whatever the player owns. A
    // balance equal to the price is enough.
    if (!record || session.UserCoins < price)
        return;
    record->IsPurchased = true;
    session.UserCoins -= price;
    // Saved only after both changes, so the purchase and its payment are stored together.
    DataManager::SaveData();
    if (GameManager* game = GameManager::Instance())
        game->UpdateAllDataUI();
    InitItems();
}

void ChallengesPanelMenu::BackHandle() {
    if (_menu) {
        _menu->CloseMenu();
        _menu->OpenMenu(MenuType::Main);
    }
    GameManager* game = GameManager::Instance();
    // Outside challenge mode the menu swap above is enough. In it, the session must leave the mode
    // before the scene loads again.
    if (game && DataManager::Session().CurrentLevelIsChallange()) {
        game->StopChallangeMode();
        game->SceneLoad();
    }
}

void ChallengesPanelMenu::StartChallange(int levelNumber) {
    if (GameManager* game = GameManager::Instance()) {
        game->StartChallangeMode(levelNumber);
        game->SceneLoad();
    }
}

el::Button* ChallengesPanelMenu::GetButton(std::string_view field) const {
    auto slash = field.find('/');
    if (slash == std::string_view::npos)
        return FindButton(field, {{"_backButton", _backButton},
                                  {"_previousPageButton", _previousPageButton},
                                  {"_nextPageButton", _nextPageButton}});
    int number = 0;
    std::string_view digits = field.substr(0, slash);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole part before the slash must be a number with an item: "3/playBtn" reads
    // `_items[2]`, while "3x/playBtn", "/playBtn" and "0/playBtn" give nullptr.
    if (ec != std::errc() || end != digits.data() + digits.size() || number < 1 ||
        number > static_cast<int>(_items.size()) || !_items[number - 1])
        return nullptr;
    const el::GameObject& item = *_items[number - 1];
    std::string_view name = field.substr(slash + 1);
    // The name must fit the item's present look: "3/playBtn" finds nothing while challenge 3 is
    // locked.
    if (auto* locked = item.GetComponent<ChallengeLockItem>(); locked && name == "unlockBtn")
        return locked->unlockBtn.Get();
    if (auto* unlocked = item.GetComponent<ChallengeUnLockItem>(); unlocked && name == "playBtn")
        return unlocked->playBtn.Get();
    if (auto* success = item.GetComponent<ChallengeSuccessItem>(); success && name == "playBtn")
        return success->playBtn.Get();
    return nullptr;
}

}  // namespace exitlane
