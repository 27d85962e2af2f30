#pragma once

#include <vector>

#include "platform/handle.h"
#include "platform/scene.h"
#include "ui/menu.h"

namespace el {
class GridLayoutGroup;
class Text;
}  // namespace el

namespace exitlane {

class MenuController;

/// The challenges panel: one item per challenge of the catalogue in a grid, showing whether it is
/// still to be reached, opened but locked (unlock it with coins), unlocked (play it) or won (play
/// it again). Unlocking spends the coins and saves at once; playing puts the session in challenge
/// mode and reloads the scene. The items are built when the panel first opens after a scene load
/// and rebuilt by every unlock. Where the catalogue holds more challenges than a page shows, the
/// items stand on pages turned by two buttons; the panel opens on the page of the furthest
/// challenge reached, and an unlock keeps the page.
class ChallengesPanelMenu : public Menu {
public:
    /// Configured: the back button, the grid the items go in, and the item templates.
    el::Handle<el::Button> _backButton;
    el::Handle<el::GridLayoutGroup> _grid;
    el::ObjectTemplate _successItem;
    el::ObjectTemplate _lockItem;
    el::ObjectTemplate _unLockItem;
    el::ObjectTemplate _failItem;
    el::ObjectTemplate _reachItem;
    /// Configured: the items a page shows (0: all on one page), the buttons that turn the pages
    /// and the text that says which page is shown ("2 / 5").
    int _pageSize = 0;
    el::Handle<el::Button> _previousPageButton;
    el::Handle<el::Button> _nextPageButton;
    el::Handle<el::Text> _pageText;

    /// `_backButton`, a page button, or a challenge item's button as "3/unlockBtn" or "3/playBtn".
    el::Button* GetButton(std::string_view field) const override;

    /// Rebuilds every item from the session.
    void InitItems();
    /// One item made from `itemTemplate` in the grid.
    el::GameObject& AddItem(const el::ObjectTemplate& itemTemplate);
    void BackHandle();
    /// Plays challenge `levelNumber`.
    void StartChallange(int levelNumber);
    /// Unlocks challenge `levelNumber` for `price` coins when the balance allows it.
    void UnlockItem(int levelNumber, int price);
    /// Shows page `page`, counted from 0 and kept within the pages there are.
    void ShowPage(int page);
    /// The page shown.
    int page() const { return _page; }

protected:
    /// Brings the coin display on the panel up to date, whichever way the panel was opened.
    void OnEnable() override;
    void Start() override;

private:
    el::Handle<MenuController> _menu;
    /// The items built last, in challenge order.
    std::vector<el::Handle<el::GameObject>> _items;
    int _page = 0;
};

}  // namespace exitlane
