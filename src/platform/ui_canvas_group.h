#pragma once
// Canvas groups: the opacity and pointer switches of an interface object and its children.

#include "platform/component.h"

namespace el {

/// Multiplies the opacity of its object and everything below it (nested groups multiply again).
/// A group that is not `interactable` makes every button below it unclickable (drawn dimmed); one
/// that does not `blocksRaycasts` lets the pointer pass through its whole subtree. A subtree whose
/// opacity comes out at 0 is neither drawn nor hit.
class CanvasGroup : public Component {
public:
    /// Opacity in [0, 1].
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace el
