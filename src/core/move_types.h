#pragma once

namespace exitlane {

/// The swipe axis that moves a car: a car's lane in the level files, the car itself and the swipe
/// input all speak of it.
enum class MoveTypes {
    Emtpy = 0,  ///< no axis (the swipe input's value while none is recognised)
    Horizontal = 1,
    Vertical = 2,
};

}  // namespace exitlane
