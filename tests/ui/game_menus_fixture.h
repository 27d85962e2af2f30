#pragma once
// The game's scene with its menus, played through the pointer as a person would: a press and a
// release on a button's centre.

#include <string>
#include <vector>

#include "flow/flow_fixture.h"
#include "platform/input.h"
#include "platform/ui_button.h"
#include "platform/ui_layout.h"
#include "ui/menu_controller.h"

namespace ui_test {

class GameMenusTest : public exitlane::testing::FlowTest {
protected:
    static exitlane::MenuController& menus() { return *exitlane::MenuController::Instance(); }

    template <class T>
    T& Menu(exitlane::MenuType type) {
        return *dynamic_cast<T*>(menus().GetMenu(type));
    }

    el::Button& Button(exitlane::MenuType type, const std::string& field) {
        el::Button* button = menus().GetMenu(type)->GetButton(field);
        EXPECT_NE(button, nullptr) << field;
        return *button;
    }

    /// A press and a release on the button's centre.
    void Tap(exitlane::MenuType type, const std::string& field) {
        el::Vec2 centre = el::ui::ScreenCenter(Button(type, field));
        engine.input().QueuePress(centre);
        Frames(1);
        engine.input().QueueRelease(centre);
        Frames(1);
    }

    /// A tap, then the menus' tweens settle.
    void Click(exitlane::MenuType type, const std::string& field) {
        Tap(type, field);
        Frames(30);
    }

    std::vector<exitlane::MenuType> Stack() { return menus().GetStack(); }
};

}  // namespace ui_test
