/*
 * Passes log lines to registered sinks and can record them for later inspection. Each AddSink
 * hands out a fresh integer token, which RemoveSink takes back. Write calls sinks in token order,
 * so the oldest registration hears a line first. Capture is itself such a sink, registered for as
 * long as it exists.
 */
#include "platform/log.h"

#include <map>
#include <vector>

namespace el {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace log {
namespace {
struct Sinks {
    std::map<int, LogSink> byToken;
    int next = 1;
};
// Built on first use, so static initializers in other source files can already add sinks.
Sinks& sinks() {
    static Sinks s;
    return s;
}
}  // namespace

int AddSink(LogSink sink) {
    int token = sinks().next++;
    sinks().byToken.emplace(token, std::move(sink));
    return token;
}

void RemoveSink(int token) {
    sinks().byToken.erase(token);
}

void Write(LogLevel level, std::string_view text) {
    for (auto& [token, sink] : sinks().byToken)
        sink(level, text);
}

// The sink holds this, so the object must stay at one address until its destructor removes the
// token.
Capture::Capture()
    : _token(AddSink([this](LogLevel level, std::string_view text) {
          // The text is copied because the view need not outlive the call.
          _lines.push_back({level, std::string(text)});
      })) {}

Capture::~Capture() {
    RemoveSink(_token);
}

int Capture::Count(std::string_view text) const {
    int n = 0;
    for (auto& line : _lines)
        n += line.text == text;
    return n;
}

}  // namespace log
}  // namespace el
