#include "platform/crash_reporter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/data_file.h"
#include "platform/log.h"

namespace el {

namespace {

// Everything the signal handler reads is laid out in advance in fixed buffers: it may not
// allocate, lock or format with the library.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t kLines = 20;
constexpr size_t kLineLength = 240;

// The text has no terminating zero; `length` says how much of it counts.
struct LogLine {
    char text[kLineLength];
    size_t length;
};

struct State {
    char folder[4096] = {};  // the crashes folder, empty without a data folder
    int folderFd = -1;       // the crashes folder once open, -1 when reports cannot be written
    char build[128] = {};
    std::array<LogLine, kLines> lines{};
    size_t nextLine = 0;  // total lines kept so far; the oldest is overwritten
    int sinkToken = 0;
    bool enabled = false;
    std::array<struct sigaction, std::size(kFatalSignals)> previous{};
    std::array<char, 64 * 1024> altStack{};
};

// The first call constructs the state. SetCrashCollectionEnabled makes that call before it
// installs a handler, so the handler finds it ready.
State& state() {
    static State s;
    return s;
}

// Cuts the text to capacity - 1 bytes so that the terminating zero fits; `capacity` must be at
// least 1.
void Copy(char* out, size_t capacity, std::string_view text) {
    size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The log sink: stores level and text in the next slot of the ring, cut at kLineLength. Line
// breaks become spaces so that each entry stays one line in the report.
void KeepLine(LogLevel level, std::string_view text) {
    State& s = state();
    LogLine& line = s.lines[s.nextLine % kLines];
    std::string_view name = LogLevelName(level);
    size_t n = 0;
    for (std::string_view part : {name, std::string_view(" "), text})
        for (char c : part)
            if (n < kLineLength)
                line.text[n++] = c == '\n' ? ' ' : c;
    line.length = n;
    ++s.nextLine;
}

// A non-negative whole number in decimal, padded with zeros to `width` digits; answers the length.
size_t FormatNumber(char (&out)[24], long long value, int width) {
    char reversed[24];
    size_t n = 0;
    unsigned long long v = value < 0 ? 0 : static_cast<unsigned long long>(value);
    // Digits come out last first and are reversed below. The loop runs at least once, so 0 gives
    // "0", and it goes on to `width`: 7 with width 2 gives "07". `width` must not exceed the 24
    // characters of the buffers, and no terminating zero is added.
    do {
        reversed[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 || n < static_cast<size_t>(width));
    for (size_t i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

// Signal-safe output: a small buffer written out with write(2).
class Report {
public:
    explicit Report(int fd) : _fd(fd) {}
    ~Report() { Flush(); }

    Report& Text(const char* text, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            if (_used == sizeof(_buffer))
                Flush();
            _buffer[_used++] = text[i];
        }
        return *this;
    }
    Report& Text(const char* text) { return Text(text, std::strlen(text)); }
    /// A whole number in decimal, padded with zeros to `width` digits.
    Report& Number(long long value, int width = 1) {
        char digits[24];
        return Text(digits, FormatNumber(digits, value, width));
    }

private:
    // write may take only part of the buffer, so it is repeated from where it stopped; on an error
    // the rest is dropped rather than tried forever.
    void Flush() {
        size_t done = 0;
        while (done < _used) {
            ssize_t w = write(_fd, _buffer + done, _used - done);
            if (w <= 0)
                break;
            done += static_cast<size_t>(w);
        }
        _used = 0;
    }
    int _fd;
    char _buffer[512];
    size_t _used = 0;
};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
    }
    return "signal";
}

// The civil date of a day count since 1970-01-01, by arithmetic alone.
void CivilFromDays(long long days, long long& y, int& m, int& d) {
    // Counts from 1 March of year 0, so that the leap day falls at the end of a year, and splits
    // the days into eras of 400 years (146097 days). Day 0 becomes 719468: era 4, day 135080 of
    // the era, year 369 of it, day 306 of that year.
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long doe = days - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 306 gives mp 10, which is January, and day 1; January and
    // February belong to the next civil year, so y is 369 + 1600 + 1 = 1970.
    long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

void WriteReport(int signal) {
    State& s = state();
    if (s.folderFd < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The file name, crash-SECONDS-PID.txt, put together by hand.
    char name[64];
    size_t n = 0;
    auto append = [&](const char* text, size_t length) {
        std::memcpy(name + n, text, length);
        n += length;
    };
    char digits[24];
    append("crash-", 6);
    append(digits, FormatNumber(digits, now.tv_sec, 1));
    append("-", 1);
    append(digits, FormatNumber(digits, getpid(), 1));
    append(".txt", 5);  // with the terminating zero
    int fd = OpenDataFile(s.folderFd, name, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return;
    {
        Report out(fd);
        long long y;
        int mo, d;
        long long days = now.tv_sec / 86400, rest = now.tv_sec % 86400;
        CivilFromDays(days, y, mo, d);
        out.Text("signal: ").Text(SignalName(signal)).Text(" (").Number(signal).Text(")\n");
        out.Text("time: ").Number(y, 4).Text("-").Number(mo, 2).Text("-").Number(d, 2);
        out.Text("T").Number(rest / 3600, 2).Text(":").Number(rest / 60 % 60, 2).Text(":");
        out.Number(rest % 60, 2).Text("Z\n");
        out.Text("build: ").Text(s.build).Text("\n");
        out.Text("last log lines:\n");
        size_t first = s.nextLine > kLines ? s.nextLine - kLines : 0;
        for (size_t i = first; i < s.nextLine; ++i) {
            const LogLine& line = s.lines[i % kLines];
            out.Text(line.text, line.length).Text("\n");
        }
    }
    close(fd);
}

// Opens the crashes folder, made owner-only, into `s.folderFd`; a link planted in its place is not
// followed. When it cannot be used the cause is logged and reports stay off.
void OpenReportFolder(State& s) {
    if (::mkdir(s.folder, 0700) != 0 && errno != EEXIST) {
        log::Error("Crash reports are off: {} could not be created: {}", s.folder,
                   std::strerror(errno));
        return;
    }
    s.folderFd = ::open(s.folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (s.folderFd < 0) {
        int error = errno;
        // A link, even one to a folder, is refused as not a folder: say it is a link.
        struct stat link {};
        if (error == ENOTDIR && ::lstat(s.folder, &link) == 0 && S_ISLNK(link.st_mode))
            error = ELOOP;
        log::Error("Crash reports are off: {} cannot be used: {}", s.folder,
                   error == ENOTDIR ? "it is not a folder" : DataFileError(error));
        return;
    }
    struct stat st {};
    if (::fstat(s.folderFd, &st) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(s.folderFd, 0700);
}

void OnFatalSignal(int signal) {
    WriteReport(signal);
    // The handler was reset when it was entered: raising again ends the process as the signal
    // would have.
    raise(signal);
}

}  // namespace

std::filesystem::path CrashReporter::ReportFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / "crashes";
}

void CrashReporter::SetUp(const std::filesystem::path& dataFolder, std::string_view build) {
    State& s = state();
    std::string folder = dataFolder.empty() ? std::string() : ReportFolder(dataFolder).string();
    if (folder != s.folder && s.folderFd >= 0) {
        ::close(s.folderFd);
        s.folderFd = -1;
    }
    Copy(s.folder, sizeof(s.folder), folder);
    Copy(s.build, sizeof(s.build), build);
    if (s.sinkToken == 0)
        s.sinkToken = log::AddSink(KeepLine);
}

void CrashReporter::SetCrashCollectionEnabled(bool enabled) {
    State& s = state();
    if (enabled == s.enabled)
        return;
    if (enabled && s.folder[0] != '\0' && s.folderFd < 0)
        OpenReportFolder(s);
    if (enabled) {
        stack_t stack{};
        stack.ss_sp = s.altStack.data();
        stack.ss_size = s.altStack.size();
        sigaltstack(&stack, nullptr);  // a stack overflow still gets its report
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        action.sa_flags = SA_RESETHAND | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kFatalSignals); ++i)
            sigaction(kFatalSignals[i], &action, &s.previous[i]);
    } else {
        for (size_t i = 0; i < std::size(kFatalSignals); ++i)
            sigaction(kFatalSignals[i], &s.previous[i], nullptr);
    }
    s.enabled = enabled;
}

void CrashReporter::DeleteReports() {
    std::filesystem::path folder = state().folder;
    if (folder.empty())
        return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        log::Error("Crash reporter: cannot delete the reports in {}: {}", folder.string(),
                   ec.message());
}

bool CrashReporter::IsCrashCollectionEnabled() {
    return state().enabled;
}

}  // namespace el
