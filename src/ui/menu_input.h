#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace exitlane {

class MenuController;

/// Maps the device back key (Escape on the desktop) to the menu controller on the same scene
/// object: on the main menu it asks whether to leave the game, and it closes the credits and that
/// question.
class MenuInput : public el::Component {
protected:
    void Awake() override;
    void Update() override { HandleAndroidBackButtonPressed(); }

private:
    void HandleAndroidBackButtonPressed();

    el::Handle<MenuController> _menu;
};

}  // namespace exitlane
