/*
 * Checks the conversions between calendar dates, tick counts, text and the stored 64-bit form, and
 * then the clocks built on them. Ticks count from the start of year 1, and the tests build their
 * expected moments from civil dates. A manual clock makes the offset and the current time fixed;
 * the system clock is tested under a time zone set for the process. That last test changes the
 * environment, so it has to put the old zone back.
 */
#include <stdlib.h>

#include <ctime>
#include <limits>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/service_slot.h"

namespace el {
namespace {

// Meant for dates known to exist: value() on a refused date would fail the test at once.
Ticks At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TicksFromCivil({y, mo, d, h, mi, s}).value();
}

TEST(ClockTest, CalendarTicksMatchTheKnownEpochs) {
    EXPECT_EQ(At(1, 1, 1), 0);
    // 719,162 days lie between 0001-01-01 and 1970-01-01, at 864,000,000,000 ticks a day.
    EXPECT_EQ(At(1970, 1, 1), 621'355'968'000'000'000);
    EXPECT_EQ(At(2024, 1, 1), 638'396'640'000'000'000);
    // The seventh field holds the ticks within the second, so this is the very last tick of year
    // 9999.
    EXPECT_EQ(TicksFromCivil({9999, 12, 31, 23, 59, 59, kTicksPerSecond - 1}), kMaxTicks);

    // Round trips through both ends of the range, a leap day in a century year divisible by 400,
    // and a single odd tick that must not be rounded away.
    const CivilTime dates[] = {{1, 1, 1, 0, 0, 0, 0},         {2000, 2, 29, 12, 0, 0, 1},
                               {1999, 12, 31, 23, 59, 59, 0}, {2024, 3, 5, 13, 5, 9, 0},
                               {1600, 3, 1, 0, 0, 0, 0},      {9999, 12, 31, 23, 59, 59, 0}};
    for (const auto& date : dates) {
        EXPECT_EQ(CivilFromTicks(TicksFromCivil(date).value()), date) << date.year;
    }
    // 1900 is divisible by 100 but not by 400, so it has no 29 February. Years 0 and 10000 lie
    // just outside the range, and hour 24 and minute 60 are refused, not carried over.
    const CivilTime invalid[] = {{1900, 2, 29}, {2023, 2, 29},    {2024, 4, 31},      {0, 12, 31},
                                 {10000, 1, 1}, {2024, 1, 1, 24}, {2024, 1, 1, 0, 60}};
    for (const auto& date : invalid)
        EXPECT_FALSE(TicksFromCivil(date)) << date.year;
}

// Hour 0 is written as 12 and hour 13 as 01. The format has no morning or afternoon mark, so the
// text alone cannot be turned back into the hour.
TEST(ClockTest, GameDateFormatUsesTheTwelveHourClock) {
    struct Case {
        int hour, minute, second;
        const char* text;
    } cases[] = {{13, 5, 9, "03/05/2024 01:05:09"},
                 {0, 30, 0, "03/05/2024 12:30:00"},
                 {12, 0, 0, "03/05/2024 12:00:00"},
                 {23, 59, 59, "03/05/2024 11:59:59"},
                 {1, 0, 0, "03/05/2024 01:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(At(2024, 3, 5, c.hour, c.minute, c.second), "MM/dd/yyyy hh:mm:ss"),
                  c.text);
    }
    // The year is padded to four digits, HH keeps the 24-hour count, and a character that is no
    // field is copied as it stands.
    EXPECT_EQ(FormatDateTime(At(987, 11, 2, 0, 7, 3), "yyyy-MM-dd HH:mm:ss!"),
              "0987-11-02 00:07:03!");
}

// Two errors are kept apart: text of the wrong shape, and well-shaped text whose date or time does
// not exist. Hour 25 has two digits in the right place, so it gets the second.
TEST(ClockTest, IsoDateTimeParsing) {
    EXPECT_EQ(ParseIsoDateTime("2024-03-05T13:05:09"), At(2024, 3, 5, 13, 5, 9));
    const std::string shape = "must look like 2024-03-05T13:05:09";
    const std::string missing = "names a day or a time of day that does not exist";
    for (auto [bad, error] : {std::pair{"2024-03-05 13:05:09", shape},
                              {"2024-3-05T13:05:09", shape},
                              {"2024-03-05T13:05:09Z", shape},
                              {"", shape},
                              {"x024-03-05T13:05:09", shape},
                              {"2024-02-30T00:00:00", missing},
                              {"2023-02-29T13:05:09", missing},
                              {"2024-03-05T25:00:00", missing}}) {
        auto ticks = ParseIsoDateTime(bad);
        ASSERT_FALSE(ticks) << bad;
        EXPECT_EQ(ticks.error(), error) << bad;
    }
}

TEST(ClockTest, StoredFormMarksLocalTimeInTheTopBit) {
    // 13:05:09 local at UTC+1 is 12:05:09 UTC.
    ManualClock clock(At(2024, 3, 5, 13, 5, 9), 3600 * kTicksPerSecond);
    std::int64_t stored = EncodeLocalDateTime(clock.UtcNow());
    // The UTC ticks 638452371090000000 plus the lowest 64-bit value, which is what setting the top
    // bit amounts to.
    EXPECT_EQ(std::to_string(stored), "-8584919665764775808");
    auto decoded = DecodeDateTime(stored);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isLocal);
    EXPECT_EQ(decoded->ticks, At(2024, 3, 5, 12, 5, 9));
    EXPECT_EQ(clock.LocalFromStored(stored), At(2024, 3, 5, 13, 5, 9));

    // Forms without the local mark hold their ticks as they are; the UTC kind sets bit 62.
    EXPECT_EQ(clock.LocalFromStored(At(2024, 1, 1)), At(2024, 1, 1));
    // Bit 62 must be masked off before the ticks are read, and no offset is added, since the value
    // lacks the local mark.
    EXPECT_EQ(clock.LocalFromStored(At(2024, 1, 1) | (std::int64_t{1} << 62)), At(2024, 1, 1));
    // A UTC moment just before year 1 wraps and comes back.
    EXPECT_EQ(DecodeDateTime(EncodeLocalDateTime(-kTicksPerSecond))->ticks, -kTicksPerSecond);

    // Refused values: one tick past the end; a local form two days past it, further than a zone
    // offset could account for; and a value still beyond kMaxTicks after its kind bits are masked
    // off.
    const std::int64_t localMark = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t bad :
         {std::int64_t{kMaxTicks + 1}, localMark | (kMaxTicks + 2 * 864'000'000'000),
          static_cast<std::int64_t>(0x7FFF'0000'0000'0000)}) {
        EXPECT_FALSE(clock.LocalFromStored(bad)) << bad;
    }
}

TEST(ClockTest, ManualClockIsSetAndMoved) {
    // Without an offset argument, local time and UTC are the same.
    ManualClock clock(At(2024, 3, 5, 23, 59, 59));
    EXPECT_EQ(clock.LocalNow(), clock.UtcNow());
    clock.Advance(1.5);
    EXPECT_EQ(FormatDateTime(clock.LocalNow(), "yyyy-MM-dd HH:mm:ss"), "2024-03-06 00:00:00");
    // The formatted text hides the fraction: 23:59:59 plus 1.5 s is half a second into the next
    // day.
    EXPECT_EQ(clock.LocalNow(), At(2024, 3, 6) + kTicksPerSecond / 2);
    clock.SetLocal(At(2024, 1, 1));
    clock.Advance(-60);
    EXPECT_EQ(clock.LocalNow(), At(2023, 12, 31, 23, 59));
    // Far more than a tick count can hold, so the clock must stop at the last tick instead of
    // overflowing.
    clock.Advance(1e300);
    EXPECT_EQ(clock.LocalNow(), kMaxTicks);

    ScopedInstall<Clock> installed(std::make_unique<ManualClock>(At(2024, 3, 5)));
    EXPECT_EQ(LocalClock().LocalNow(), At(2024, 3, 5));
}

// The machine's clock follows the process's time zone; a fixed POSIX zone keeps this test
// independent of the machine's own.
TEST(ClockTest, SystemClockFollowsTheTimeZone) {
    const char* old = ::getenv("TZ");
    // Copied because setenv may invalidate the string that getenv returned. The null pointer is
    // kept too: it tells an unset zone from an empty one when restoring.
    std::string saved = old ? old : "";
    ::setenv("TZ", "XYZ-5:30", 1);
    ::tzset();
    SystemClock clock;
    Ticks utc = clock.UtcNow();
    // POSIX zone offsets count westward, so "-5:30" means five and a half hours ahead of UTC.
    EXPECT_EQ(clock.UtcOffset(utc), (5 * 3600 + 30 * 60) * kTicksPerSecond);
    EXPECT_NEAR(static_cast<double>(utc - At(1970, 1, 1)) / kTicksPerSecond,
                static_cast<double>(std::time(nullptr)), 2.0);
    EXPECT_EQ(clock.LocalFromStored(EncodeLocalDateTime(utc)), clock.ToLocal(utc));
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace el
