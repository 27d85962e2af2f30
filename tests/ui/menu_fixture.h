#pragma once
// Menus on a headless engine: a canvas, menu objects under it, a controller that registers them,
// frames of 1/60 s and the log captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "ui/menu.h"
#include "ui/menu_animation.h"
#include "ui/menu_controller.h"
#include "ui/menu_input.h"

namespace ui_test {

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        engine.input().SetScreenSize(1080, 1920);
        canvas = &engine.scene().CreateObject("Canvas");
        canvas->AddComponent<el::Canvas>();
    }

    /// A menu object under the canvas carrying a `T`, its settings made before its creation step.
    template <class T = exitlane::Menu>
    T& AddMenu(exitlane::MenuType type, const std::string& name, bool useAnimation = false) {
        el::GameObject& go = engine.scene().Instantiate(
            [&](el::GameObject& root) {
                el::ui::RectTransformOf(root).Stretch();
                auto& menu = root.AddComponent<T>();
                menu._type = type;
                menu._useAnimation = useAnimation;
            },
            name, canvas);
        return *go.GetComponent<T>();
    }

    /// The controller with its back key, registering `menus` in that order.
    exitlane::MenuController& MakeController(const std::vector<exitlane::Menu*>& menus) {
        el::GameObject& go = engine.scene().Instantiate(
            [&](el::GameObject& root) {
                auto& controller = root.AddComponent<exitlane::MenuController>();
                for (exitlane::Menu* menu : menus)
                    controller._menus.push_back(menu);
                root.AddComponent<exitlane::MenuInput>();
            },
            "Menus");
        return *go.GetComponent<exitlane::MenuController>();
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.Frame(1.0 / 60);
    }

    static bool Shown(const exitlane::Menu& menu) { return menu.gameObject().activeSelf(); }

    el::Engine engine;
    el::log::Capture log;
    el::GameObject* canvas = nullptr;
};

}  // namespace ui_test
