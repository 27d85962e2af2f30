#pragma once

#include "platform/component.h"

namespace exitlane {

/// A developer panel: three large immediate-mode buttons that ask the ad manager for the banner,
/// an interstitial and a rewarded advertisement, with callbacks that log the outcome.
class AdTest : public el::Component {
protected:
    void OnGUI() override;
};

}  // namespace exitlane
