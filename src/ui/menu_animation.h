#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/routine.h"

namespace el {
class GameObject;
}

namespace exitlane {

class TweenUI;

/// The closing animation of a menu, on the menu's own scene object: it plays the closing tweens
/// of the listed elements and hides the menu once the longest of them has ended, counted in game
/// time.
class MenuAnimation : public el::Component {
public:
    /// The elements whose closing tweens play when the menu closes; configured.
    std::vector<el::Handle<TweenUI>> _objectToAnimate;

    /// Plays the closing tweens, then hides the menu's object.
    void SetDisableGameobject();

private:
    el::Routine DisableGameobjectRoutine(el::Handle<el::GameObject> go, float duration);
};

}  // namespace exitlane
