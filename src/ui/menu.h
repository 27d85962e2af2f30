#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/component.h"
#include "platform/handle.h"
#include "ui/menu_type.h"

namespace el {
class Button;
}

namespace exitlane {

class MenuAnimation;

/// One screen of the game (main menu, settings, level complete, ...): the component on a menu's
/// scene object, known to the menu controller by its type. The concrete menus derive from it and
/// wire their buttons through `OnButtonPressed`; a menu without a class of its own (credits, the
/// exit question) is a plain Menu whose controls are set up with the scene. A menu closes either at
/// once or through the menu animation on its own object, which it adds when there is none.
class Menu : public el::Component {
public:
    /// Close through the menu animation instead of hiding at once; configured per menu.
    bool _useAnimation = false;
    /// The menu's identity in the controller; configured per menu.
    MenuType _type = MenuType::None;

    /// Hides the menu the way the controller closes it, without touching the controller's stack.
    void SetDisable();
    /// Calls off a closing through the menu animation that is still under way; the controller
    /// does this before it shows the menu again.
    void StopDisabling();

    /// The button a field of this menu holds, by the field's name ("_startButton"); the plain
    /// menu answers with the button on its descendant object of that name. nullptr when there is
    /// none.
    virtual el::Button* GetButton(std::string_view field) const;

protected:
    void Awake() override;

    /// A button field of a concrete menu, by its name.
    struct ButtonField {
        std::string_view name;
        const el::Handle<el::Button>& button;
    };
    /// The button of the field named `field` among `fields`; else what the plain menu finds.
    el::Button* FindButton(std::string_view field, std::initializer_list<ButtonField> fields) const;

    /// Wires `button` to call `buttonListener` when clicked, in place of the listeners code added
    /// before; a missing button is reported in the log and left alone.
    void OnButtonPressed(el::Button* button, std::function<void()> buttonListener);

private:
    el::Handle<MenuAnimation> _menuAnimation;
};

}  // namespace exitlane
