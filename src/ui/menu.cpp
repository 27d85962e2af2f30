/*
 * Shared behaviour of the menus: hiding, either at once or through the menu animation, and finding
 * and wiring buttons. Awake secures the animation component that closing and calling off a closing
 * rely on. Button lookup tries a menu's named fields first, then its descendants' names.
 */
#include "ui/menu.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui_button.h"
#include "ui/menu_animation.h"

namespace exitlane {

namespace {

// Depth first: a match anywhere under an earlier child wins over a later sibling with the same
// name.
el::GameObject* FindDescendant(const el::GameObject& object, std::string_view name) {
    for (const auto& child : object.children()) {
        if (child->name == name)
            return child.get();
        if (el::GameObject* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

void Menu::Awake() {
    _menuAnimation = gameObject().GetComponent<MenuAnimation>();
    if (!_menuAnimation)
        _menuAnimation = gameObject().AddComponent<MenuAnimation>();
}

void Menu::SetDisable() {
    if (_useAnimation && _menuAnimation)
        _menuAnimation->SetDisableGameobject();
    else
        gameObject().SetActive(false);
}

void Menu::StopDisabling() {
    if (_menuAnimation)
        _menuAnimation->StopDisabling();
}

el::Button* Menu::GetButton(std::string_view field) const {
    el::GameObject* object = FindDescendant(gameObject(), field);
    return object ? object->GetComponent<el::Button>() : nullptr;
}

el::Button* Menu::FindButton(std::string_view field,
                             std::initializer_list<ButtonField> fields) const {
    // A matching name settles the search even when its handle is empty; the descendants are not
    // tried then.
    for (const ButtonField& f : fields)
        if (f.name == field)
            return f.button.Get();
    // The qualified call bypasses virtual dispatch, so an override of GetButton that calls
    // FindButton does not recurse without end.
    return Menu::GetButton(field);
}

void Menu::OnButtonPressed(el::Button* button, std::function<void()> buttonListener) {
    if (!button) {
        el::log::Warning("There is a 'Button' that is not attached to the '" + gameObject().name +
                         "' script,  but a script is trying to access it.");
        return;
    }
    // Clearing first means that wiring a button twice still gives one call per click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(buttonListener));
}

}  // namespace exitlane
