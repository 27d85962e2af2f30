// The agreement card and the privacy screen of the settings.

#include "content/menu_builders.h"
#include "content/ui_kit.h"
#include "platform/build_config.h"
#include "ui/menus/consent_menu.h"
#include "ui/menus/privacy_menu.h"

namespace exitlane::build {

namespace {

using namespace kit;

/// The line under a card's buttons that opens the privacy policy.
el::Button& PolicyLine(el::GameObject& card, float y) {
    el::Button& link = PillButton(card, "Policy", Sized({560, kSmallestControl}, {0, y}),
                                  palette::kGrey, "PRIVACY POLICY");
    return link;
}

/// Two answers side by side, alike in colour and size.
void ButtonPair(el::GameObject& parent, el::Handle<el::Button>& left, const std::string& leftText,
                el::Handle<el::Button>& right, const std::string& rightText, float y) {
    // At 340 wide and 185 either side of the centre, the pair leaves a gap of 30. The handles are
    // the menu's own fields and must be set first, since the landscape moves below go through
    // them.
    left = PillButton(parent, leftText, Sized({340, 150}, {-185, y}), palette::kBlue, leftText);
    right = PillButton(parent, rightText, Sized({340, 150}, {185, y}), palette::kBlue, rightText);
    // One above the other in the right column on a screen wider than tall.
    MoveInLandscape(left->gameObject(), {370, 170});
    // `y` counts in portrait only. In landscape the centres are 170 apart and each button is 150
    // high, which leaves 20 between them.
    MoveInLandscape(right->gameObject(), {370, 0});
}

}  // namespace

// Builds both questions as panels over the same area of one card and hands the menu each panel;
// neither is hidden here. The policy line hangs on the card itself, so it does not depend on which
// panel is showing.
Menu& ConsentMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<ConsentMenu>(canvas, "Consent Menu", MenuType::Consent, true);
    el::GameObject& card = ModalCard(menu.gameObject(), {920, 1040}, "BEFORE YOU PLAY");

    // Replaces the landscape placement `ModalCard` made from the portrait height: 1040 exceeds
    // `kLandscapeCardHeight`, while 780 puts the bottom edge 25 above the banner room on a 1080
    // screen.
    CardInLandscape(card, {1500, 780});
    el::GameObject& age = Place(card, "Age", Sized({920, 900}, {0, 40}));
    InLandscape(age, Sized({1500, 700}, {0, -20}));
    InLandscape(
        Label(age, "Question", "How old are you?", Sized({800, 120}, {0, 220}), 60, palette::kInk)
            .gameObject(),
        Sized({680, 120}, {-370, 90}));
    InLandscape(Label(age, "Why", "We ask so that we treat\nyounger players' data with care",
                      Sized({800, 160}, {0, 90}), 42, palette::kMutedInk)
                    .gameObject(),
                Sized({800, 160}, {-330, -60}));
    ButtonPair(age, menu._under13Button, "UNDER 13", menu._over13Button, "13 OR OVER", -120);
    menu._agePanel = &age;

    el::GameObject& choice = Place(card, "Choice", Sized({920, 900}, {0, 40}));
    InLandscape(choice, Sized({1500, 700}, {0, -20}));
    el::Text& question =
        Label(choice, "Question",
              "May we record how you play\nto improve the game, and show\nads picked for your "
              "interests?\n\nYou play everything either way.\nChange it any time in Settings.",
              Sized({820, 440}, {0, 160}), 44, palette::kInk);
    // Spans -730 to 90 across the panel, left of the answers, whose column starts at 370 - 170 =
    // 200.
    InLandscape(question.gameObject(), Sized({820, 560}, {-320, 0}));
    ButtonPair(choice, menu._declineButton, "NO THANKS", menu._agreeButton, "AGREE", -170);
    menu._choicePanel = &choice;

    menu._policyButton = PolicyLine(card, -420);
    // The panel sits 20 low, so the lower answer ends at -95 on the card, and this button begins
    // below it at -164.
    MoveInLandscape(menu._policyButton->gameObject(), {370, -230});
    menu._policyUrl = el::CurrentBuildConfig().privacyPolicyUrl;
    return menu;
}

Menu& PrivacyMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<PrivacyMenu>(canvas, "Privacy Menu", MenuType::Privacy, true);
    el::GameObject& card = ModalCard(menu.gameObject(), {860, 860}, "PRIVACY");
    // The text and pills reach from 270 down to -266, within the 390 either way that this height
    // leaves, so they need no landscape places of their own.
    CardInLandscape(card, {860, 780});
    menu._statusText = Label(card, "Status", "", Sized({760, 200}, {0, 170}), 44, palette::kInk);
    menu._changeButton =
        PillButton(card, "Change", Sized({560, 150}, {0, -30}), palette::kBlue, "CHANGE MY ANSWER");
    menu._policyButton = PolicyLine(card, -200);
    menu._policyUrl = el::CurrentBuildConfig().privacyPolicyUrl;
    menu._backButton = CloseButton(card, "Close");
    return menu;
}

}  // namespace exitlane::build
