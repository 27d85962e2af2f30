#pragma once
// Actions that more than one menu's buttons take.

namespace el {
class Button;
}

namespace exitlane::menu_actions {

/// Opens the settings over the current menu.
void OpenSettings();

/// Hides the start button until the next scene load and starts play.
void StartPlay(el::Button& startButton);

}  // namespace exitlane::menu_actions
