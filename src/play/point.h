#pragma once

#include "platform/component.h"

namespace exitlane {

/// A waypoint: a trigger volume on the road. A lane car that enters it leaves its lane and drives
/// the road from this waypoint on.
class Point : public el::Component {
public:
    /// Position in the path manager's road; 0 until numbered.
    int index = 0;

    void SetIndex(int myIndex) { index = myIndex; }

protected:
    void OnTriggerEnter(el::BoxCollider& other) override;
};

}  // namespace exitlane
