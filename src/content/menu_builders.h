#pragma once
// The builders of the game's menus, each making one menu object under the menus' canvas with its
// widgets and settings in place. Used by AssembleInterface only.

#include <string>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui_rect_transform.h"
#include "ui/menu.h"
#include "ui/menu_animation.h"

namespace exitlane::build {

/// A menu object stretched over `canvas`, with its closing animation and its `T`.
template <class T>
T& MenuObject(el::GameObject& canvas, const std::string& name, MenuType type, bool useAnimation) {
    el::GameObject& go = canvas.scene().CreateObject(name, &canvas);
    go.AddComponent<el::RectTransform>().Stretch();
    go.AddComponent<MenuAnimation>();
    auto& menu = go.AddComponent<T>();
    menu._type = type;
    menu._useAnimation = useAnimation;
    return menu;
}

Menu& MainMenuObject(el::GameObject& canvas);
Menu& ChallengeGameMenuObject(el::GameObject& canvas);
Menu& SettingMenuObject(el::GameObject& canvas);
Menu& GameplayMenuObject(el::GameObject& canvas);
Menu& ExitMenuObject(el::GameObject& canvas);
Menu& CreditMenuObject(el::GameObject& canvas);
Menu& EndScreenMenuObject(el::GameObject& canvas);
Menu& ClaimPanelMenuObject(el::GameObject& canvas);
Menu& GameOverMenuObject(el::GameObject& canvas);
Menu& ChallengesPanelMenuObject(el::GameObject& canvas, int challengeCount);
Menu& ConsentMenuObject(el::GameObject& canvas);
Menu& PrivacyMenuObject(el::GameObject& canvas);
Menu& SaveCodeMenuObject(el::GameObject& canvas);
Menu& EnterCodeMenuObject(el::GameObject& canvas);

}  // namespace exitlane::build
