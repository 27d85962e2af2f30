/*
 * Drives the engine from a text script, one command per line, and writes dumps and log lines to a
 * single output stream. Run reads and trims each line, and Execute splits it into words and looks
 * up the first among the registered commands, passing it the rest. Commands queue input, advance
 * frames, move the local clock, pause or print the state. Errors travel back as unexpected
 * results, and the first one ends the run with its line number. Game time moves only through the
 * frame commands.
 */
#include "headless/scenario_runner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "platform/clock.h"
#include "platform/log.h"

namespace el {

namespace {

using Args = std::span<const std::string>;
using Result = Scenario::Result;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The whole word must be a number: "1.5x" fails because parsing stops before the end. from_chars
// also accepts "inf" and "nan", which the finite check turns away.
bool ParseNumber(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Refuses "3.0", negative numbers and values too large for an int, which from_chars reports as an
// error.
bool ParseCount(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

/// The most game time one command may ask for: a day, enough for any test or bot.
constexpr int kMaxSeconds = 24 * 60 * 60;
// At 60 frames a second this is 86400 * 60 = 5184000, well within an int.
constexpr int kMaxFrames = kMaxSeconds * 60;

/// The byte-order mark some editors put at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Longest script line: far beyond any command, a bound on what one line holds in memory.
constexpr std::size_t kMaxLineBytes = 64 << 10;

/// How reading one line of a script ended.
enum class LineRead { Line, End, TooLong, Failed };

/// Reads the next line of `script` into `line`, without its newline.
LineRead ReadLine(std::istream& script, std::string& line) {
    line.clear();
    for (int c; (c = script.get()) != std::char_traits<char>::eof();) {
        if (c == '\n')
            return LineRead::Line;
        // Checked before the byte is added, so a line of exactly 65536 bytes still passes and one
        // more byte is too long.
        if (line.size() == kMaxLineBytes)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    if (script.bad())
        return LineRead::Failed;
    // A last line without a newline still counts as a line; the call after it reads nothing and
    // reports the end.
    return line.empty() ? LineRead::End : LineRead::Line;
}

/// A word of the script as an error shows it: quoted, cut short when long, its control bytes
/// written as escapes.
std::string Quoted(std::string_view word) {
    constexpr std::size_t kMaxShown = 40;
    std::string out = "\"";
    // The byte is unsigned so that values from 0x80 up, as in UTF-8 text, don't turn negative and
    // get escaped as control bytes. A tab comes out as \x09.
    for (unsigned char c : word.substr(0, kMaxShown))
        out += c < 0x20 || c == 0x7f ? fmt::format("\\x{:02x}", c) : std::string(1, char(c));
    return out + (word.size() > kMaxShown ? "\"..." : "\"");
}

Result Usage(Args args, size_t count, const char* usage) {
    if (args.size() == count)
        return {};
    return std::unexpected(std::string("usage: ") + usage);
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out)
    : _engine(engine),
      _out(out),
      _logToken(log::AddSink([this](LogLevel level, std::string_view text) {
          // The sink captures `this`, so the destructor has to remove it before the runner is
          // gone.
          _out << "log " << LogLevelName(level) << ' ' << text << '\n';
      })) {
    AddOwnCommands();
}

ScenarioRunner::~ScenarioRunner() {
    log::RemoveSink(_logToken);
}

void ScenarioRunner::AddCommand(std::string name, Command command) {
    // Adding a name again replaces its command. The runner's own commands are added in the
    // constructor, so a later one of the same name takes over.
    _commands[std::move(name)] = std::move(command);
}

void ScenarioRunner::AddDumpField(std::string key, DumpField field) {
    _dumpFields.emplace_back(std::move(key), std::move(field));
}

void ScenarioRunner::AddOwnCommands() {
    AddCommand("frames", [this](Args args) -> Result {
        if (auto e = Usage(args, 1, "frames N"); !e)
            return e;
        int n;
        if (!ParseCount(args[0], n))
            return std::unexpected("frames: N must be a whole number of frames");
        if (n > kMaxFrames)
            return std::unexpected(
                fmt::format("frames: N must be at most {} (a day of game time)", kMaxFrames));
        Frames(n);
        return {};
    });
    AddCommand("seconds", [this](Args args) -> Result {
        if (auto e = Usage(args, 1, "seconds S"); !e)
            return e;
        double s;
        if (!ParseNumber(args[0], s) || s < 0)
            return std::unexpected("seconds: S must be a number of seconds");
        if (s > kMaxSeconds)
            return std::unexpected(
                fmt::format("seconds: S must be at most {} (a day of game time)", kMaxSeconds));
        // Part of a frame is rounded up: 0.51 s is 30.6 frames and runs 31. The small subtraction
        // keeps a rounding error just above a whole number from costing an extra frame, so 1.5 s
        // stays at 90, and 0 s runs none.
        Frames(static_cast<int>(std::ceil(s * 60 - 1e-9)));
        return {};
    });
    auto pointer = [this](const char* command, void (Input::*queue)(Vec2)) {
        // The command name and queue method are captured by value because the handler is stored
        // and runs long after this function has returned.
        return [this, command, queue](Args args) -> Result {
            if (auto e = Usage(args, 2, "press X Y / drag X Y"); !e)
                return e;
            double x, y;
            if (!ParseNumber(args[0], x) || !ParseNumber(args[1], y))
                return std::unexpected(std::string(command) + ": X and Y must be numbers");
            (_engine.input().*queue)({static_cast<float>(x), static_cast<float>(y)});
            return {};
        };
    };
    AddCommand("press", pointer("press", &Input::QueuePress));
    AddCommand("drag", pointer("drag", &Input::QueueMove));
    AddCommand("release", [this](Args args) -> Result {
        if (auto e = Usage(args, 0, "release"); !e)
            return e;
        _engine.input().QueueRelease();
        return {};
    });
    AddCommand("key", [this](Args args) -> Result {
        if (auto e = Usage(args, 1, "key back"); !e)
            return e;
        if (args[0] != "back")
            return std::unexpected("key: only \"back\" is known");
        _engine.input().QueueBack();
        return {};
    });
    AddCommand("clock", [](Args args) -> Result {
        if (auto e = Usage(args, 1, "clock +S"); !e)
            return e;
        double s;
        const std::string& given = args[0];
        // The plus sign is cut off before parsing, as from_chars accepts no leading plus. "+90"
        // moves 90 seconds, while "90", "+" and "+-5" are refused. The range tests come last
        // because `s` is set only once parsing succeeds.
        if (given.size() < 2 || given[0] != '+' || !ParseNumber(given.substr(1), s) || s < 0 ||
            s > 1e9)
            return std::unexpected("clock: +S must be a number of seconds to move forward");
        // Only a ManualClock can be advanced; with another local clock the command fails and so
        // ends the script.
        auto* clock = dynamic_cast<ManualClock*>(&LocalClock());
        if (!clock)
            return std::unexpected("clock: the local clock cannot be moved here");
        clock->Advance(s);
        return {};
    });
    for (bool paused : {true, false}) {
        AddCommand(paused ? "pause" : "resume", [this, paused](Args args) -> Result {
            if (auto e = Usage(args, 0, paused ? "pause" : "resume"); !e)
                return e;
            _engine.SetPaused(paused);
            return {};
        });
    }
    AddCommand("dump", [this](Args args) -> Result {
        if (auto e = Usage(args, 0, "dump"); !e)
            return e;
        Dump();
        return {};
    });
}

// Returns 0 when the script ran through, 1 when the output failed and 2 when a line could not be
// read or executed. Lines before a failing one have already taken effect.
int ScenarioRunner::Run(std::istream& script, std::string_view scriptName, std::ostream& errors) {
    int number = 0;
    std::string line;
    for (LineRead read; (read = ReadLine(script, line)) != LineRead::End;) {
        ++number;
        if (read != LineRead::Line) {
            errors << scriptName << ':' << number << ": "
                   << (read == LineRead::TooLong
                           ? fmt::format("line is longer than {} KiB", kMaxLineBytes >> 10)
                           : std::string("cannot be read"))
                   << '\n';
            return 2;
        }
        // Left in place, the mark would stick to the first word and make it an unknown command.
        if (number == 1 && line.starts_with(kByteOrderMark))
            line.erase(0, kByteOrderMark.size());
        // A hash starts a comment even in the middle of a word. A line left empty by this is
        // accepted and does nothing.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        if (Result done = Execute(line); !done) {
            errors << scriptName << ':' << number << ": " << done.error() << '\n';
            return 2;
        }
        // Each command's output is out before the next line is read, so a program that drives the
        // sim through pipes sees the answer to what it sent.
        if (!_out.flush())
            break;
    }
    // A failed flush in the loop also lands here: the stream stays failed, so this second flush
    // fails too and the result is 1.
    if (!_out.flush()) {
        errors << scriptName << ": its output could not be written\n";
        return 1;
    }
    return 0;
}

Result ScenarioRunner::Execute(std::string_view line) {
    std::vector<std::string> words = Words(line);
    if (words.empty())
        return {};
    auto command = _commands.find(words[0]);
    if (command == _commands.end())
        return std::unexpected("unknown command " + Quoted(words[0]));
    // The arguments are a view into `words`, valid only during this call; a command that needs
    // them later must copy them.
    return command->second(Args(words).subspan(1));
}

void ScenarioRunner::Frames(int count) {
    // As in the window, nothing moves while the application is paused.
    if (_engine.application().isPaused())
        return;
    for (int i = 0; i < count; ++i)
        _engine.Frame(kFrameSeconds);
}

void ScenarioRunner::Dump() {
    // The ordered type prints keys as they were inserted: frame and time, the added fields in
    // order of registration, then clock.
    nlohmann::ordered_json state;
    state["frame"] = _engine.time().frameCount();
    // Rounded to four decimals to keep the output short and steady: 0.016667 is written as 0.0167.
    state["time"] = std::round(_engine.time().time() * 10000.0) / 10000.0;
    for (const auto& [key, field] : _dumpFields)
        state[key] = field();
    state["clock"] = FormatDateTime(LocalClock().LocalNow(), "yyyy-MM-ddTHH:mm:ss");
    _out << "dump " << state.dump() << '\n';
}

}  // namespace el
