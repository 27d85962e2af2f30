// The menu types' names: the scenario's menu state writes them and its click command reads them.

#include <gtest/gtest.h>

#include "ui/menu_type.h"

namespace {

using exitlane::MenuType;

TEST(MenuTypeName, EveryTypeHasANameOfItsOwnThatLeadsBackToIt) {
    for (int i = 0; i < static_cast<int>(MenuType::Count); ++i) {
        auto type = static_cast<MenuType>(i);
        std::string_view name = exitlane::MenuTypeName(type);
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_EQ(exitlane::MenuTypeByName(name), type) << name;
    }
    EXPECT_EQ(exitlane::MenuTypeName(MenuType::ClaimPanelMenu), "ClaimPanelMenu");
}

TEST(MenuTypeName, NamesThatAreNoMenuGiveNone) {
    for (std::string_view name : {"", "Count", "main", "Main Menu", "HUD"})
        EXPECT_EQ(exitlane::MenuTypeByName(name), MenuType::None) << name;
}

}  // namespace
