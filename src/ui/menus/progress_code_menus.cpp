/*
 * Turns the session's progress into a code to keep, and a code from the clipboard back into
 * progress. The entering screen moves between two steps through ShowStep: Paste reads and checks
 * the code, puts the question and keeps the result in _read, and Replace writes that result to the
 * store and reloads the scene. Nothing in the player's progress changes before Replace.
 */
#include "ui/menus/progress_code_menus.h"

#include <fmt/format.h>

#include <algorithm>

#include "persistence/data_manager.h"
#include "persistence/progress_code.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/shell.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "ui/menu_controller.h"

namespace exitlane {

namespace {

void CloseTop() {
    if (MenuController* menu = MenuController::Instance())
        menu->CloseMenu();
}

void Say(const el::Handle<el::Text>& text, const std::string& words) {
    if (el::Text* shown = text.Get())
        shown->text = words;
}

/// The level a player with `model` plays next, as the screens name it.
int NextLevel(const UserSaveModel& model) {
    // Takes the highest number, so order and gaps do not matter: completed levels 3, 7 and 5 give
    // 8, and an empty list gives 1.
    int last = 0;
    for (const LevelInfo& level : model.LevelCompleteds)
        last = std::max(last, level.LevelHumanNumber);
    return last + 1;
}

}  // namespace

el::Button* SaveCodeMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_backButton", _backButton}});
}

void SaveCodeMenu::OnEnable() {
    std::string code = WriteProgressCode(DataManager::Session());
    Say(_codeText, code);
    // The code is already on screen here, so a player whose clipboard refuses it can still write
    // it down.
    Say(_noteText, el::Shell().CopyText(code) ? "Copied to the clipboard.\nKeep it somewhere safe."
                                              : "Write it down and keep it\nsomewhere safe.");
}

void SaveCodeMenu::Start() {
    OnButtonPressed(_backButton.Get(), CloseTop);
}

el::Button* EnterCodeMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_pasteButton", _pasteButton},
                              {"_replaceButton", _replaceButton},
                              {"_keepButton", _keepButton},
                              {"_backButton", _backButton}});
}

void EnterCodeMenu::OnEnable() {
    // Each opening starts at the paste step, which also drops a code left from an earlier visit.
    ShowStep(false, "Copy your progress code,\nthen press PASTE.");
}

void EnterCodeMenu::Start() {
    OnButtonPressed(_pasteButton.Get(), [this] { Paste(); });
    OnButtonPressed(_replaceButton.Get(), [this] { Replace(); });
    OnButtonPressed(_keepButton.Get(), CloseTop);
    OnButtonPressed(_backButton.Get(), CloseTop);
}

void EnterCodeMenu::ShowStep(bool asking, const std::string& message) {
    // Leaving the question forgets the code's progress, so Replace has nothing to act on outside
    // it. Asking leaves _read alone; Paste fills it.
    if (!asking)
        _read.reset();
    if (el::GameObject* paste = _pastePanel.Get())
        paste->SetActive(!asking);
    if (el::GameObject* ask = _askPanel.Get())
        ask->SetActive(asking);
    Say(_messageText, message);
}

void EnterCodeMenu::Paste() {
    std::optional<std::string> text = el::Shell().PasteText();
    if (!text)
        return ShowStep(false, "The clipboard holds no text.\nCopy your code first.");
    auto read = ReadProgressCode(*text);
    if (!read)
        return ShowStep(false, read.error());
    const UserSessionModel& session = DataManager::Session();
    // The question compares both sides by next level and coins, and is built while read still
    // holds its value, before the move below empties it.
    ShowStep(true,
             fmt::format("Replace your progress\n(level {}, {} coins)\nwith the code's\n"
                         "(level {}, {} coins)?",
                         NextLevel(session), session.UserCoins, NextLevel(*read), read->UserCoins));
    _read = std::move(*read);
}

void EnterCodeMenu::Replace() {
    // Without a code read and asked about there is nothing to write.
    if (!_read)
        return;
    // On failure ShowStep drops _read too, so the player has to paste the code again to retry.
    if (!DataManager::ReplaceProgress(*_read))
        return ShowStep(false, "The progress could not be saved;\nnothing was changed.");
    _read.reset();
    // The level and every screen start again from the code's progress.
    scene().LoadScene(0);
}

}  // namespace exitlane
