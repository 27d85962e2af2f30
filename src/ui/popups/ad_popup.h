#pragma once

#include "platform/component.h"

namespace exitlane {

/// A popup placed with the scene for an advertisement notice; what it shows is all in the scene,
/// and it has no behaviour of its own.
class AdPopup : public el::Component {};

}  // namespace exitlane
