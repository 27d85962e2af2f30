#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace exitlane {

class MenuController;

/// Maps the device back key (Escape on the desktop) to the menu controller on the same scene
/// object, doing what the menu on top says (`BackKeyOf`): on the main menu it asks whether to
/// leave the game; it closes the credits, that question and the settings' own cards.
class MenuInput : public el::Component {
protected:
    void Awake() override;
    void Update() override { HandleAndroidBackButtonPressed(); }

private:
    void HandleAndroidBackButtonPressed();

    el::Handle<MenuController> _menu;
};

}  // namespace exitlane
