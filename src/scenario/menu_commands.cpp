/*
 * Finds a button by a path of menu type and field, clicks it through the pointer input, and
 * reports the menus as JSON. The part before the first slash picks the lookup: a known menu type
 * goes through the menu controller, another name through the scene's objects. A click resolves the
 * path, then checks that the button is on screen, and only then queues input and steps the
 * scenario. A failed lookup travels back as an error text that tells which part of the path was
 * wrong.
 */
#include "scenario/menu_commands.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "ui/menu_controller.h"

namespace exitlane {

namespace {

/// The button on the child named `name` of the shown scene object `parent` names, or nullptr.
el::Button* ChildButton(const el::Scene& scene, const std::string& parent,
                        const std::string& name) {
    el::GameObject* object = scene.FindObject(parent);
    if (!object)
        return nullptr;
    // Only direct children are searched, and the first with the name decides: if it carries no
    // button the answer is nullptr, and later namesakes are not tried.
    for (const auto& child : object->children())
        if (child->name == name)
            return child->GetComponent<el::Button>();
    return nullptr;
}

}  // namespace

std::expected<el::Button*, std::string> MenuButton(const el::Scene& scene,
                                                   const std::string& path) {
    // The path must hold a slash: without one the field would start past the end and substr would
    // throw, so the click command checks first. Only the first slash splits:
    // "ChallengesPanel/3/unlockBtn" gives "ChallengesPanel" and "3/unlockBtn".
    std::string typeName = path.substr(0, path.find('/'));
    std::string field = path.substr(typeName.size() + 1);
    MenuType type = MenuTypeByName(typeName);
    if (type == MenuType::None) {
        // Not a menu: a button on screen outside the menus, such as the ad network's own.
        if (el::Button* button = ChildButton(scene, typeName, field))
            return button;
        return std::unexpected("\"" + typeName +
                               "\" is not a menu type, nor a shown object with a button \"" +
                               field + "\"");
    }
    MenuController* controller = MenuController::Instance();
    Menu* menu = controller ? controller->GetMenu(type) : nullptr;
    if (!menu)
        return std::unexpected("the scene has no " + typeName + " menu");
    if (el::Button* button = menu->GetButton(field))
        return button;
    return std::unexpected("the " + typeName + " menu has no button \"" + field + "\"");
}

el::Scenario::Result ClickMenuButton(el::Scenario& scenario, std::span<const std::string> args) {
    if (args.size() != 1 || args[0].find('/') == std::string::npos)
        return std::unexpected("usage: click MENU/FIELD");
    const std::string& path = args[0];
    auto found = MenuButton(scenario.scene(), path);
    if (!found)
        return std::unexpected("click: " + found.error());
    el::Button* button = *found;
    if (!button->gameObject().activeInHierarchy())
        return std::unexpected("click: " + path + " is not on screen");

    // The centre is taken once, before a frame runs, so press and release land on the same point
    // even if the press moves the button. The frame between them gives the game a step with the
    // pointer down.
    el::Vec2 centre = el::ui::ScreenCenter(*button);
    el::Input& input = scenario.scene().input();
    input.QueuePress(centre);
    scenario.Frames(1);
    input.QueueRelease(centre);
    scenario.Frames(1);
    return {};
}

nlohmann::ordered_json MenuState() {
    MenuController* controller = MenuController::Instance();
    if (!controller)
        return nullptr;
    nlohmann::ordered_json stack = nlohmann::ordered_json::array();
    for (MenuType type : controller->GetStack())
        stack.push_back(MenuTypeName(type));
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
    // Without a current menu both lists stay empty arrays, and the other fields are still
    // reported.
    if (Menu* current = controller->GetMenu(controller->GetCurrentMenu())) {
        for (el::Text* text : current->gameObject().GetComponentsInChildren<el::Text>())
            if (!text->text.empty())
                texts.push_back(text->text);
        for (el::Image* image : current->gameObject().GetComponentsInChildren<el::Image>())
            if (!image->picture.empty())
                pictures.push_back(image->picture);
    }
    return {{"current", MenuTypeName(controller->GetCurrentMenu())},
            {"stack", std::move(stack)},
            {"texts", std::move(texts)},
            {"pictures", std::move(pictures)}};
}

}  // namespace exitlane
