#pragma once

#include "platform/component.h"

namespace exitlane {

/// A trigger volume on the road that works the level's barrier: an opening trigger before the
/// arm opens it for every car that enters, a closing trigger behind it closes it after them.
class DoorTrigger : public el::Component {
public:
    /// True for an opening trigger, false for a closing one.
    bool canOpen = false;

protected:
    void OnTriggerEnter(el::BoxCollider& other) override;
};

}  // namespace exitlane
