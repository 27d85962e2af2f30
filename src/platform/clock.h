#pragma once
// The local clock: the current date and time, the game's date formatting, and the 64-bit
// date-time encoding the game stores in its preferences.
//
// Moments are counted in ticks of 100 ns since 0001-01-01 00:00:00, either in UTC or in local
// time as the names say. A Clock answers the current UTC moment and the local offset; the
// process's clock is the machine's, unless tests or the scenario runner install a ManualClock,
// which stands still until it is set or moved.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace el {

/// 100-ns ticks since 0001-01-01 00:00:00.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
/// The last tick of 9999-12-31, the latest moment a date can hold.
inline constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999;

/// A calendar date and time of day.
struct CivilTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    Ticks fraction = 0;  ///< ticks within the second

    bool operator==(const CivilTime&) const = default;
};

/// Ticks of a date and time in 0001-01-01 ... 9999-12-31; nullopt for an invalid date.
std::optional<Ticks> TicksFromCivil(const CivilTime& time);
/// The date and time of `ticks` in [0, kMaxTicks].
CivilTime CivilFromTicks(Ticks ticks);

/// Formats with a date pattern: "yyyy", "MM", "dd", "HH" (24-hour), "hh" (12-hour, 12 for
/// midnight and noon, no AM/PM), "mm", "ss"; every other character is copied.
std::string FormatDateTime(Ticks ticks, std::string_view pattern);

/// Reads "YYYY-MM-DDTHH:MM:SS" (as given to `exitlane sim --clock`); an error says whether the
/// text is not of that form or names a day or a time that does not exist.
std::expected<Ticks, std::string> ParseIsoDateTime(std::string_view text);

/// The stored form of a local moment: the UTC ticks in the low 62 bits, the top bit set.
std::int64_t EncodeLocalDateTime(Ticks utc);
/// What a stored 64-bit date-time holds: UTC ticks when `isLocal`, else ticks as they were
/// stored (no time zone).
struct StoredDateTime {
    Ticks ticks = 0;
    bool isLocal = false;
};
/// Reads the stored form; nullopt when it holds no valid moment.
std::optional<StoredDateTime> DecodeDateTime(std::int64_t binary);

class Clock {
public:
    virtual ~Clock() = default;

    /// The current moment in UTC.
    virtual Ticks UtcNow() const = 0;
    /// Local time minus UTC at the UTC moment `utc`.
    virtual Ticks UtcOffset(Ticks utc) const = 0;

    Ticks LocalNow() const { return ToLocal(UtcNow()); }
    Ticks ToLocal(Ticks utc) const { return utc + UtcOffset(utc); }
    /// The local time a stored date-time stands for; nullopt when it holds no valid moment.
    std::optional<Ticks> LocalFromStored(std::int64_t binary) const;
};

/// The machine's clock and time zone.
class SystemClock : public Clock {
public:
    Ticks UtcNow() const override;
    Ticks UtcOffset(Ticks utc) const override;
};

/// A clock that stands still until set or moved, with a fixed UTC offset (0 unless given), so
/// what it answers does not depend on the machine's time zone.
class ManualClock : public Clock {
public:
    explicit ManualClock(Ticks local, Ticks utcOffset = 0)
        : _utc(local - utcOffset), _utcOffset(utcOffset) {}

    Ticks UtcNow() const override { return _utc; }
    Ticks UtcOffset(Ticks) const override { return _utcOffset; }

    void SetLocal(Ticks local) { _utc = local - _utcOffset; }
    /// Moves the clock forward (or back, for a negative count) by `seconds`.
    void Advance(double seconds);

private:
    Ticks _utc;
    Ticks _utcOffset;
};

/// The process's clock: the one installed last, else the system clock.
Clock& LocalClock();
/// Makes `clock` the process's clock (nullptr: back to the system clock).
void InstallClock(std::unique_ptr<Clock> clock);

}  // namespace el
