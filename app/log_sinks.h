#pragma once

#include <filesystem>
#include <vector>

namespace exitlane {

/// The log's sinks of one run of a command: standard error and the data folder's log file. Each
/// sink added is removed again when this goes.
class LogSinks {
public:
    LogSinks() = default;
    ~LogSinks();
    LogSinks(const LogSinks&) = delete;
    LogSinks& operator=(const LogSinks&) = delete;

    /// Log lines to standard error, as "error: TEXT".
    void AddStandardError();
    /// Log lines appended to `folder`/exitlane.log (created owner-only), as "error TEXT". False,
    /// with the cause logged, when the file cannot be opened.
    bool AddLogFile(const std::filesystem::path& folder);

private:
    std::vector<int> _tokens;
};

}  // namespace exitlane
