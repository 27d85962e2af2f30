#pragma once
// The log: information, warning and error lines, delivered to every registered sink.
//
// The log is one of the few process-wide facilities. Sinks (stderr, the log file in the data
// folder, the scenario runner's output, a test capture) are added and removed by whoever owns them.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace el {

enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace log {

/// Registers a sink; the returned token removes it again.
int AddSink(LogSink sink);
void RemoveSink(int token);

void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Captures every line written while it lives; for tests.
class Capture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    /// How many captured lines have exactly this text.
    int Count(std::string_view text) const;

private:
    std::vector<Line> _lines;
    int _token;
};

}  // namespace log
}  // namespace el
