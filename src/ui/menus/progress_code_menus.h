#pragma once

#include <optional>

#include "persistence/user_save_model.h"
#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class GameObject;
class Text;
}  // namespace el

namespace exitlane {

/// The "Save code" screen of the settings: shows the player's progress code and puts it on the
/// clipboard, saying whether that worked.
class SaveCodeMenu : public Menu {
public:
    /// Configured: the back button, the code and the line under it.
    el::Handle<el::Button> _backButton;
    el::Handle<el::Text> _codeText;
    el::Handle<el::Text> _noteText;

    el::Button* GetButton(std::string_view field) const override;

protected:
    void OnEnable() override;
    void Start() override;
};

/// The "Enter code" screen of the settings: reads a progress code from the clipboard, refuses a
/// bad one with its reason, and otherwise asks before the code's progress replaces the player's
/// (the replaced document is kept as the store's backup); the level then starts again from the
/// code's progress.
class EnterCodeMenu : public Menu {
public:
    /// Configured buttons: paste the code, replace the progress, keep it, back.
    el::Handle<el::Button> _pasteButton;
    el::Handle<el::Button> _replaceButton;
    el::Handle<el::Button> _keepButton;
    el::Handle<el::Button> _backButton;
    /// What the screen says: how to go on, a refusal, or the question.
    el::Handle<el::Text> _messageText;
    /// The two steps: pasting, and the question before the replacement.
    el::Handle<el::GameObject> _pastePanel;
    el::Handle<el::GameObject> _askPanel;

    el::Button* GetButton(std::string_view field) const override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void ShowStep(bool asking, const std::string& message);
    void Paste();
    void Replace();

    /// The progress of the code read, while the question stands.
    std::optional<UserSaveModel> _read;
};

}  // namespace exitlane
