#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"

namespace exitlane {

/// A line logged before the log file could be opened.
struct EarlyLine {
    el::LogLevel level;
    std::string text;
};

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
    /// Log lines appended to `folder`/exitlane.log (created owner-only), as "error TEXT", the
    /// `earlier` ones first. When the file cannot be opened (or is a link, a FIFO, not a regular
    /// file) the cause is logged.
    void AddLogFile(const std::filesystem::path& folder, const std::vector<EarlyLine>& earlier);

private:
    std::vector<int> _tokens;
};

}  // namespace exitlane
