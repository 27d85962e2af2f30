// Crash reports: once collection is on, a fatal signal leaves a short report in crashes/.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/crash_reporter.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace el {
namespace {

// Returns the text of each report. With the error code passed in, a missing folder gives an empty
// range instead of an exception, so "no folder" and "no reports" both return an empty list.
std::vector<std::string> Reports(const std::filesystem::path& dataFolder) {
    std::vector<std::string> texts;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(CrashReporter::ReportFolder(dataFolder), ec)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

/// Dies of `signal` in a child process after setting up the reporter over `folder`.
void Crash(const std::filesystem::path& folder, int signal, bool collect) {
    // The block runs in a child process, so neither the signal nor the reporter's state reaches
    // the test program. The matcher wants death by the signal itself, so a handler that wrote its
    // report and then exited would fail. The log line comes before collection is switched on and
    // is still expected in the report. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            CrashReporter::SetUp(folder, "exitlane 9.9.9");
            log::Info("the last words before the crash");
            CrashReporter::SetCrashCollectionEnabled(collect);
            raise(signal);
        },
        ::testing::KilledBySignal(signal), "");
}

TEST(CrashReporter, AFatalSignalWritesTheSignalTheTimeTheBuildAndTheLastLogLines) {
    // A fresh folder for each signal, so that exactly one report can be demanded.
    for (auto [signal, name] : {std::pair{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}}) {
        testing::TempFolder folder;
        Crash(folder.path(), signal, true);
        auto reports = Reports(folder.path());
        ASSERT_EQ(reports.size(), 1u) << name;
        const std::string& report = reports[0];
        // A result of 0 ties the signal line to the very start of the report, with the time line
        // straight after it.
        EXPECT_EQ(report.find("signal: " + std::string(name) + " (" + std::to_string(signal) +
                              ")\ntime: "),
                  0u)
            << report;
        // The leading Z is the end of the time line, which marks the time as UTC.
        EXPECT_NE(report.find("Z\nbuild: exitlane 9.9.9\nlast log lines:\n"), std::string::npos)
            << report;
        EXPECT_NE(report.find("info the last words before the crash\n"), std::string::npos)
            << report;
    }
}

TEST(CrashReporter, WritesNothingWhileCollectionIsOff) {
    testing::TempFolder folder;
    // SIGABRT, not SIGSEGV: under AddressSanitizer a SIGSEGV with no handler of ours is caught by
    // the sanitizer, which exits instead of dying of the signal.
    Crash(folder.path(), SIGABRT, false);
    EXPECT_TRUE(Reports(folder.path()).empty());
    // Holds in this process too, where collection was never switched on; the switch in Crash acts
    // on the child.
    EXPECT_FALSE(CrashReporter::IsCrashCollectionEnabled());
}

TEST(CrashReporter, ACrashesFolderPlantedAsALinkIsNotWrittenThroughNorNarrowed) {
    testing::TempFolder folder, elsewhere;
    // Mode 705 differs from an owner-only folder's, so a permission change made through the link
    // would show in the last check.
    std::filesystem::permissions(elsewhere.path(), std::filesystem::perms::owner_all |
                                                       std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec);
    std::filesystem::create_directory_symlink(elsewhere.path(),
                                              CrashReporter::ReportFolder(folder.path()));
    Crash(folder.path(), SIGABRT, true);
    // The process must still die of its signal, as Crash checks, even though no report could be
    // placed.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    EXPECT_EQ(std::filesystem::status(elsewhere.path()).permissions(),
              std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
}

}  // namespace
}  // namespace el
