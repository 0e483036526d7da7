#pragma once
// A time zone with its history: the offsets, daylight flags and
// abbreviations a zone's clocks have shown, read from a compiled zone file
// (TZif, versions 1 to 4) or from a POSIX TZ rule string alone, and the
// offset in force at any universal instant. Portable: the caller reads the
// file (see ZoneDatabase.h).
//
// Instants are seconds since 1970-01-01 00:00 UT (leap seconds not counted),
// 64-bit, valid for any year from -10000 to 10000.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the clocks of a zone show at one instant.
struct ZoneOffset {
  std::int32_t utcOffsetSeconds = 0;  // local time minus universal time
  bool daylight = false;              // summer (daylight) time in force
  std::string abbreviation;           // "CEST", "+0545"; may be empty
};

// One transition of a POSIX rule: Mm.w.d, Jn or n, and the local time of day
// (seconds, -167 to 167 hours) at which it happens.
struct PosixTransition {
  enum class Form { MonthWeekDay, JulianNoLeap, ZeroBased } form = Form::MonthWeekDay;
  int month = 0;                    // 1 ... 12 (MonthWeekDay)
  int week = 0;                     // 1 ... 5, 5 = the last (MonthWeekDay)
  int weekday = 0;                  // 0 = Sunday ... 6 (MonthWeekDay)
  int day = 0;                      // 1 ... 365 (JulianNoLeap) or 0 ... 365 (ZeroBased)
  std::int32_t timeSeconds = 7200;  // local wall-clock time of the change
};

// A POSIX TZ rule string, read ("CET-1CEST,M3.5.0,M10.5.0/3").
struct PosixZoneRule {
  ZoneOffset standard;                     // offset as local minus universal (the string's sign turned)
  std::optional<ZoneOffset> daylightTime;  // absent: no summer time
  PosixTransition start;                   // into daylight time, in standard wall time
  PosixTransition end;                     // back to standard time, in daylight wall time
};

// Reads a POSIX TZ rule string; nullopt when it is not one. Names of three
// or more letters or <...> quoted; a daylight name without rules takes
// M3.2.0,M11.1.0; a rule whose daylight time lasts the whole year (as
// "EST5EDT,0/0,J365/25") is daylight time all year.
std::optional<PosixZoneRule> ReadPosixZoneRule(std::string_view rule);

// The offset a rule gives at `utcSeconds`.
ZoneOffset RuleOffsetAt(const PosixZoneRule& rule, std::int64_t utcSeconds);

// A zone's clock over time.
class ZoneHistory {
 public:
  // Always universal time, "UTC".
  ZoneHistory();
  // One offset for all time.
  static ZoneHistory Fixed(std::int32_t utcOffsetSeconds, std::string abbreviation);
  // A POSIX rule for all time.
  static ZoneHistory FromRule(PosixZoneRule rule);
  // The contents of a compiled zone file; nullopt when they are not a
  // well-formed one (every count, index and length is checked).
  static std::optional<ZoneHistory> FromZoneFile(std::string_view contents);

  // The offset at a universal instant: before the first transition the
  // file's first type, after the last the file's rule (or the last type).
  ZoneOffset At(std::int64_t utcSeconds) const;

  // The first instant (universal seconds) whose local reading is at or after
  // the local wall-clock time `localSeconds` (seconds since 1970-01-01 00:00
  // on the zone's clock): the instant itself when that reading exists once,
  // the earlier one when it exists twice, the end of the gap when the clocks
  // skip it.
  std::int64_t FirstInstantAtOrAfterLocal(std::int64_t localSeconds) const;

  // True only when At gives one offset at every instant of [from, to] (it
  // may say false for some spans that are constant: before the first
  // transition, or across a rule's year).
  bool ConstantOn(std::int64_t from, std::int64_t to) const;

 private:
  std::vector<std::int64_t> transitions_;  // universal seconds, increasing
  std::vector<std::uint8_t> transitionTypes_;
  std::vector<ZoneOffset> types_;
  std::optional<PosixZoneRule> rule_;  // after the last transition
};

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 ... 12).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);

struct CivilDate {
  std::int64_t year = 1970;
  int month = 1;  // 1 ... 12
  int day = 1;
};
// The proleptic Gregorian date of a day count since 1970-01-01.
CivilDate CivilFromDays(std::int64_t days);

}  // namespace platform
