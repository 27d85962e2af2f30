#include "ui/save_notice.h"

#include "platform/game_object.h"
#include "platform/prefs.h"

namespace exitlane {

void SaveNotice::Update() {
    el::GameObject* shown = notice.Get();
    bool failing = !el::Prefs().WriteFailure().empty();
    if (shown && shown->activeSelf() != failing)
        shown->SetActive(failing);
}

}  // namespace exitlane
