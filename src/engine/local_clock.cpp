/*
 * Converts moments counted in ticks of 100 nanoseconds from 0001-01-01 to and from calendar
 * fields, text and a 64-bit stored form, and supplies the clocks that tell the time. The calendar
 * conversions are pure arithmetic and know no time zone; a clock's offset enters only when a
 * stored UTC moment is turned into local time. Values out of range are refused when parsed or
 * decoded, but clamped when split into fields or advanced.
 */
#include "platform/clock.h"

#include "platform/service_slot.h"

#include <ctime>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

namespace el {

namespace {

constexpr Ticks kTicksPerDay = 86'400 * kTicksPerSecond;
// 719,162 days of 86,400 seconds, at ten million ticks a second.
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
// The low 62 bits hold the ticks and the top bit marks a local time; decoding ignores the bit
// between them.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
constexpr Ticks kTicksCeiling = Ticks{1} << 62;

// Days from 0001-01-01 to the given proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. For 1970-01-01 the year becomes 1969, the era 4, the day of the year 306
    // and the day of the era 135,080, which gives 584,388 + 135,080 - 306 = 719,162.
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With months numbered from March as 0, (153 * month + 2) / 5 is the number of days before the
    // month: 0, 31, 61, 92 and so on.
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 306;  // 306: 0000-03-01 to 0001-01-01
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::optional<Ticks> TicksFromCivil(const CivilTime& t) {
    // The month is checked before the day because DaysInMonth uses it as an index. A leap second,
    // 60, is refused.
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59 || t.fraction < 0 ||
        t.fraction >= kTicksPerSecond) {
        return std::nullopt;
    }
    std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    return days * kTicksPerDay + ((t.hour * 60 + t.minute) * 60 + t.second) * kTicksPerSecond +
           t.fraction;
}

CivilTime CivilFromTicks(Ticks ticks) {
    ticks = std::clamp<Ticks>(ticks, 0, kMaxTicks);
    std::int64_t z = ticks / kTicksPerDay + 306;  // days since 0000-03-01
    Ticks inDay = ticks % kTicksPerDay;
    std::int64_t era = z / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365. On the last day of an era,
    // 146,096, they leave 145,999 and so year 399; without them the result would be 400.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    Ticks seconds = inDay / kTicksPerSecond;
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    t.fraction = inDay % kTicksPerSecond;
    return t;
}

std::string FormatDateTime(Ticks ticks, std::string_view pattern) {
    CivilTime t = CivilFromTicks(ticks);
    // Midnight and noon both read 12, and 13 reads 1.
    int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        std::string_view rest = pattern.substr(i);
        // Writes the value and moves past the token if the pattern continues with it. The chain
        // below stops at the first match, so one token is taken a round; case separates MM, the
        // month, from mm, the minute.
        auto take = [&](std::string_view token, int value, int width) {
            if (!rest.starts_with(token))
                return false;
            out += fmt::format("{:0{}}", value, width);
            i += token.size();
            return true;
        };
        if (take("yyyy", t.year, 4) || take("MM", t.month, 2) || take("dd", t.day, 2) ||
            take("HH", t.hour, 2) || take("hh", hour12, 2) || take("mm", t.minute, 2) ||
            take("ss", t.second, 2)) {
            continue;
        }
        out += pattern[i++];
    }
    return out;
}

std::expected<Ticks, std::string> ParseIsoDateTime(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    constexpr const char* kShapeError = "must look like 2024-03-05T13:05:09";
    if (text.size() != shape.size())
        return std::unexpected(kShapeError);
    // Once this passes, each 'd' position is known to hold a digit, which the conversion below
    // relies on.
    for (size_t i = 0; i < shape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i])
            return std::unexpected(kShapeError);
    }
    auto number = [&](size_t at, size_t width) {
        int value = 0;
        for (size_t i = at; i < at + width; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    auto ticks = TicksFromCivil(
        {number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)});
    if (!ticks)
        return std::unexpected("names a day or a time of day that does not exist");
    return *ticks;
}

std::int64_t EncodeLocalDateTime(Ticks utc) {
    // A UTC moment just before 0001-01-01 (a local time on the first day east of Greenwich)
    // wraps into the top of the 62-bit range, as readers of this form expect.
    Ticks stored = utc < 0 ? kTicksCeiling + utc : utc;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(stored) & kTicksMask) |
                                     kLocalMark);
}

std::optional<StoredDateTime> DecodeDateTime(std::int64_t binary) {
    auto bits = static_cast<std::uint64_t>(binary);
    Ticks ticks = static_cast<Ticks>(bits & kTicksMask);
    if (bits & kLocalMark) {
        // The top day of the range stands for moments before year 1: one hour before it is stored
        // as 2^62 - 36,000,000,000 and comes back as -36,000,000,000.
        if (ticks > kTicksCeiling - kTicksPerDay)
            ticks -= kTicksCeiling;
        // A UTC moment may lie up to a day outside the calendar while its local time is inside, so
        // LocalFromStored checks the range again after the shift.
        if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay)
            return std::nullopt;
        return StoredDateTime{ticks, true};
    }
    if (ticks > kMaxTicks)
        return std::nullopt;
    return StoredDateTime{ticks, false};
}

std::optional<Ticks> Clock::LocalFromStored(std::int64_t binary) const {
    auto stored = DecodeDateTime(binary);
    if (!stored)
        return std::nullopt;
    Ticks local = stored->isLocal ? ToLocal(stored->ticks) : stored->ticks;
    if (local < 0 || local > kMaxTicks)
        return std::nullopt;
    return local;
}

Ticks SystemClock::UtcNow() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::duration<Ticks, std::ratio<1, 10'000'000>>>(
               sinceEpoch)
               .count();
}

Ticks SystemClock::UtcOffset(Ticks utc) const {
    Ticks sinceEpoch = utc - kUnixEpochTicks;
    // Division truncates towards zero, so a negative remainder takes one off to round down: one
    // tick before 1970 falls in second -1, not 0.
    std::time_t seconds =
        static_cast<std::time_t>(sinceEpoch / kTicksPerSecond - (sinceEpoch % kTicksPerSecond < 0));
    std::tm local{};
    if (!::localtime_r(&seconds, &local))
        return 0;
    return static_cast<Ticks>(local.tm_gmtoff) * kTicksPerSecond;
}

void ManualClock::Advance(double seconds) {
    if (!std::isfinite(seconds))
        return;
    double limit = static_cast<double>(kMaxTicks);
    // Clamped before the cast, since converting a double too large for the integer type is
    // undefined. Negative seconds turn the clock back, at most to tick 0.
    auto delta = static_cast<Ticks>(
        std::clamp(std::round(seconds * static_cast<double>(kTicksPerSecond)), -limit, limit));
    _utc = std::clamp<Ticks>(_utc + delta, 0, kMaxTicks);
}

Clock& LocalClock() {
    return ServiceSlot<Clock>::Get([] { return std::make_unique<SystemClock>(); });
}

void InstallClock(std::unique_ptr<Clock> clock) {
    ServiceSlot<Clock>::Install(std::move(clock));
}

}  // namespace el
