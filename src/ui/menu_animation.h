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
    /// Calls off a closing still under way: its tweens stop where they are and the menu's object
    /// is hidden at once, so that showing it again plays every element's opening afresh instead
    /// of the late end of the closing hiding the menu again. Does nothing when no closing is under
    /// way.
    void StopDisabling();

private:
    el::Routine DisableGameobjectRoutine(el::Handle<el::GameObject> go, float duration);

    /// A closing has started and not yet hidden the menu.
    bool _disabling = false;
};

}  // namespace exitlane
