#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace el {
class GameObject;
}

namespace exitlane {

/// The short notice that the player's progress could not be saved. It shows `notice` while the
/// latest write of the preference store has failed, or the device did not keep it (a browser's
/// storage full or blocked), and hides it once a later one is stored and kept; the game plays on
/// meanwhile and saves again at its next change. Why the save failed is in the log, not on screen.
class SaveNotice : public el::Component {
public:
    /// What is shown while saving fails; hidden otherwise.
    el::Handle<el::GameObject> notice;

protected:
    void Update() override;
};

}  // namespace exitlane
