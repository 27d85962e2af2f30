#pragma once
// The crash reporter: once its collection switch is on, a fatal signal writes a short report to
// crashes/ in the data folder before the process dies.
//
// A report is a text file, crashes/crash-SECONDS-PID.txt, holding the signal, the time (UTC), the
// build and the last lines of the log. The log never holds a key or a token, so neither does a
// report. Writing it uses only what is safe inside a signal handler.

#include <filesystem>
#include <string_view>

namespace el {

class CrashReporter {
public:
    /// Readies the reporter at start: the data folder (empty: reports cannot be written) and the
    /// build named in reports. From then on it keeps the last log lines.
    static void SetUp(const std::filesystem::path& dataFolder, std::string_view build);

    /// Switches collection on (the fatal signals are caught) or off (they are left alone again).
    static void SetCrashCollectionEnabled(bool enabled);
    static bool IsCrashCollectionEnabled();

    /// Deletes the reports written so far in the data folder given at SetUp.
    static void DeleteReports();

    /// The folder reports go to: `dataFolder`/crashes.
    static std::filesystem::path ReportFolder(const std::filesystem::path& dataFolder);
};

}  // namespace el
