// The progress code's two screens of the settings: "Save code" and "Enter code".

#include "content/menu_builders.h"
#include "content/ui_kit.h"
#include "ui/menus/progress_code_menus.h"

namespace exitlane::build {

using namespace kit;

// At 760 high the card is within `kLandscapeCardHeight`, so the landscape placement from
// `ModalCard` is kept. The code and the note start empty, and the menu receives both texts.
Menu& SaveCodeMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<SaveCodeMenu>(canvas, "Save Code Menu", MenuType::SaveCode, true);
    el::GameObject& card = ModalCard(menu.gameObject(), {900, 760}, "YOUR CODE");
    Label(card, "Why", "This code brings your progress\nto another device or browser.",
          Sized({800, 130}, {0, 170}), 40, palette::kMutedInk);
    el::Image& box = Panel(card, "Box", Sized({820, 150}, {0, 10}), palette::kHudPill, 30);
    menu._codeText = Label(box.gameObject(), "Code", "", Sized({800, 150}), 40);
    menu._noteText = Label(card, "Note", "", Sized({800, 130}, {0, -170}), 40, palette::kInk);
    menu._backButton = CloseButton(card, "Close");
    return menu;
}

Menu& EnterCodeMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<EnterCodeMenu>(canvas, "Enter Code Menu", MenuType::EnterCode, true);
    el::GameObject& card = ModalCard(menu.gameObject(), {900, 900}, "ENTER A CODE");
    // 900 is too tall for landscape. At 780 the half height is 390, and the message (up to 310)
    // and the button row (down to -350) still fit unmoved.
    CardInLandscape(card, {900, 780});
    menu._messageText = Label(card, "Message", "", Sized({820, 380}, {0, 120}), 42, palette::kInk);
    el::GameObject& paste = Place(card, "Paste", Sized({900, 200}, {0, -250}));
    menu._pasteButton = PillButton(paste, "Paste", Sized({480, 150}), palette::kBlue, "PASTE");
    menu._pastePanel = &paste;
    // Takes the same rectangle as the paste panel, so the two must not show together: the Paste
    // button would lie across KEEP MINE and REPLACE. Neither is hidden here; the menu gets both
    // panels.
    el::GameObject& ask = Place(card, "Ask", Sized({900, 200}, {0, -250}));
    menu._keepButton =
        PillButton(ask, "Keep", Sized({340, 150}, {-185, 0}), palette::kGreen, "KEEP MINE");
    menu._replaceButton =
        PillButton(ask, "Replace", Sized({340, 150}, {185, 0}), palette::kPink, "REPLACE");
    menu._askPanel = &ask;
    menu._backButton = CloseButton(card, "Close");
    return menu;
}

}  // namespace exitlane::build
