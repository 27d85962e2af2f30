#pragma once
// What a scenario script sees of the menus: `click MENU/FIELD` and the dump field `menu`.

#include <expected>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "platform/scenario.h"

namespace el {
class Button;
class Scene;
}  // namespace el

namespace exitlane {

/// The button "MENU/FIELD" names: the one held in that field of the menu of that type, or the one
/// on the child of a shown scene object that is no menu; else what is wrong with the path.
std::expected<el::Button*, std::string> MenuButton(const el::Scene& scene, const std::string& path);

/// `click MENU/FIELD`: a press and a release, through the pointer input, on the centre of the
/// button held in that field of the menu of that type ("Main/_startButton",
/// "ChallengesPanel/3/unlockBtn"), or on the child of a shown scene object that is no menu
/// ("Ad/close", the ad network's own button). Answers an error text for a button that is not on
/// screen.
el::Scenario::Result ClickMenuButton(el::Scenario& scenario, std::span<const std::string> args);

/// The current menu type, the open menus' types (bottom first), and what the current menu shows
/// on screen: its texts and pictures in hierarchy order.
/// {"current": "Setting", "stack": ["Main", "Setting"], "texts": ["SETTINGS", ...],
/// "pictures": ["speaker", "toggle_on", ...]}; null without a menu controller.
nlohmann::ordered_json MenuState();

}  // namespace exitlane
