#pragma once

#include <cstdint>
#include <vector>

#include "platform/vibration.h"

namespace exitlane::testing {

/// A vibrator for tests: it does nothing and remembers every request, in order.
class RecordingVibrator : public el::Vibrator {
public:
    void Vibrate(std::int64_t milliseconds) override { requests.push_back(milliseconds); }

    std::vector<std::int64_t> requests;
};

}  // namespace exitlane::testing
