/*
 * Compares the notice with the two failure texts each frame, and switches the object only when its
 * state has to change.
 */
#include "ui/save_notice.h"

#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/shell.h"

namespace exitlane {

void SaveNotice::Update() {
    el::GameObject* shown = notice.Get();
    bool failing = !el::Prefs().WriteFailure().empty() || !el::Shell().StorageFailure().empty();
    if (shown && shown->activeSelf() != failing)
        shown->SetActive(failing);
}

}  // namespace exitlane
