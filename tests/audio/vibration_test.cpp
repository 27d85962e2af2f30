// The vibration facility and its silent stand-in.

#include <gtest/gtest.h>

#include <memory>

#include "platform/vibration.h"

namespace {

TEST(VibrationTest, SilentVibratorRecordsEveryRealRequestInOrder) {
    auto silent = std::make_unique<el::SilentVibrator>();
    el::SilentVibrator* recorder = silent.get();
    el::InstallVibrator(std::move(silent));

    el::Vibrate(30);
    el::Vibrate(0);   // nothing to do
    el::Vibrate(-5);  // nor here
    el::Vibrate(250);
    EXPECT_EQ(recorder->requests(), (std::vector<std::int64_t>{30, 250}));
    EXPECT_EQ(&el::CurrentVibrator(), recorder);

    el::InstallVibrator(nullptr);  // back to a fresh silent one
    el::Vibrate(30);
    auto* fresh = dynamic_cast<el::SilentVibrator*>(&el::CurrentVibrator());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->requests(), (std::vector<std::int64_t>{30}));
    el::InstallVibrator(nullptr);
}

}  // namespace
