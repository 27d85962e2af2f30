#pragma once
// A private X server for every test that opens a window.

#include <gtest/gtest.h>
#include <sys/types.h>

namespace exitlane::testing {

/// Base fixture of the desktop tests. Before each test it starts Xvfb (a 1080x1920 screen on a
/// display number Xvfb picks itself) and points DISPLAY at it, so that windows and child
/// processes draw there; the server stops with the fixture. Where no server can be started the
/// test is skipped, naming the cause.
///
/// A fixture with set-up of its own calls XvfbTest::SetUp() first and returns when IsSkipped().
class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override;
    ~XvfbTest() override;

private:
    pid_t _pid = 0;
};

}  // namespace exitlane::testing
