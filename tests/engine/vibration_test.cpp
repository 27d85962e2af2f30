// The vibration facility and its silent stand-in.

#include <gtest/gtest.h>

#include <memory>

#include "platform/service_slot.h"
#include "platform/vibration.h"
#include "support/recording_vibrator.h"

namespace {

TEST(VibrationTest, OnlyRealRequestsReachTheInstalledVibratorAndNoneIsTheSilentOne) {
    el::ScopedInstall<el::Vibrator> none(nullptr);
    {
        auto installed = std::make_unique<exitlane::testing::RecordingVibrator>();
        exitlane::testing::RecordingVibrator* recorder = installed.get();
        el::ScopedInstall<el::Vibrator> recording(std::move(installed));

        el::Vibrate(30);
        el::Vibrate(0);   // nothing to do
        el::Vibrate(-5);  // nor here
        el::Vibrate(250);
        EXPECT_EQ(recorder->requests, (std::vector<std::int64_t>{30, 250}));
        EXPECT_EQ(&el::CurrentVibrator(), recorder);
    }
    // Back to none installed: a fresh silent one.
    el::Vibrate(30);
    EXPECT_NE(dynamic_cast<el::SilentVibrator*>(&el::CurrentVibrator()), nullptr);
}

}  // namespace
