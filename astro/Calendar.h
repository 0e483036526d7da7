#pragma once
// Julian dates and the civil calendar.
//
// A Julian date (JD) is a double count of days since 4713 BC January 1, 12:00.
// "J2000 days" are JD - 2451545.0; the "1900 day number" is JD - 2415020.0.
// The conversions do not care about the time scale: callers pass universal
// time almost everywhere, and a local clock reading gives a "local Julian date".

#include <ctime>
#include <optional>

#include "constants/Constants.h"

namespace astro {

using constants::kJ2000;                     // JD of 2000 January 1, 12:00
inline constexpr double kJ1900 = 2415020.0;  // JD of 1899 December 31, 12:00

// Divisions by constants are multiplications by these stored reciprocals.
inline constexpr double kInvDaysPerJulianCentury = 2.7378507871321012e-05;     // 1/36525
inline constexpr double kInvDaysPerGregorianCentury = 2.7379070069885075e-05;  // 1/36524.25
inline constexpr double kInvDaysPerJulianYear = 0.0027378507871321013;         // 1/365.25
inline constexpr double kInvMonthFactor = 0.03267963176590926;                 // 1/30.6001
inline constexpr double kInvSecondsPerDay = 1.1574074074074073e-05;            // 1/86400
inline constexpr double kInvMonthsPerYear = 0.08333333333333333;               // 1/12
inline constexpr double kInvMonthsPer4Years = 0.020833333333333332;            // 1/48
inline constexpr double kInvMonthsPer100Years = 0.0008333333333333334;         // 1/1200
inline constexpr double kInvMonthsPer400Years = 0.00020833333333333335;        // 1/4800
inline constexpr double kInvMinutesPerDay = 0.0006944444444444445;             // 1/1440
inline constexpr double kInvHoursPerDay = 0.041666666666666664;                // 1/24

// The universal years the report is answered for (astronomical numbering,
// both included); instants outside are refused by every way in (terminal
// options, the Set Universal Time dialog).
inline constexpr int kFirstSupportedYear = -4000;
inline constexpr int kLastSupportedYear = 10000;
// The same range as Julian dates (UT): the first supported year's
// 1 January 0h, and 1 January 0h of the year after the last (not included).
inline constexpr double kFirstSupportedJulian = 260057.5;  // -4000-01-01T00:00:00Z
inline constexpr double kEndSupportedJulian = 5373850.5;   // 10001-01-01T00:00:00Z
// The instant lies in the supported years: the one check for every way an
// instant comes in (--jd, --at, the Set Universal Time dialog).
inline bool InSupportedRange(double jd) {
  return jd >= kFirstSupportedJulian && jd < kEndSupportedJulian;
}

struct CalendarDate {
  int year = 0;   // astronomical numbering
  int month = 0;  // 1 ... 12
  int day = 0;    // 1 ... 31
};

struct TimeOfDay {
  int hour = 0;  // 0 ... 24 (24 only within half a second before midnight)
  int minute = 0;
  int second = 0;
};

// JD of a calendar date and time. month is 0-based (0 = January); year is
// astronomical. Julian calendar before 1582 October 5, Gregorian from then on.
// Fields are not validated: out-of-range days, hours, minutes and seconds carry
// over linearly. Exact for years from -4712 on.
double CalendarToJulian(int year, int month0, int day, int hour, int minute, int second);

// The same, but refuses (nullopt) an input whose 32-bit day count or second
// count would overflow. Used for anything a user typed.
std::optional<double> TryCalendarToJulian(int year, int month0, int day, int hour, int minute,
                                          int second);

// Calendar date (month 1-based, astronomical year) of a JD.
CalendarDate JulianToCalendar(double jd);

// Time of day of a JD, rounded to the nearest second, with no carry into the
// date: within half a second before midnight it is 24:00:00.
TimeOfDay JulianToTimeOfDay(double jd);

// Day of the week of a JD, 0 = Sunday ... 6 = Saturday.
int JulianToWeekday(double jd);

// JD of a broken-down time (tm_year + 1900, tm_mon, tm_mday, tm_hour, tm_min, tm_sec).
double TmToJulian(const std::tm& t);

// J2000 days of a calendar date and time (month 1-based, astronomical year).
double CalendarToJ2000Days(int year, int month, int day, int hour, int minute, int second);

// J2000 days of a broken-down time; the same number as CalendarToJ2000Days.
double TmToJ2000Days(const std::tm& t);

struct DayNumberDate {
  int year = 0;      // historical numbering: the year before 1 is -1
  int month = 0;     // 1 ... 12
  double day = 0.0;  // day of month with the fraction since midnight
};

// One-entry memo of DayNumberToCalendar: the last argument and its answer.
struct DayNumberMemo {
  double lastInput = 0.0;
  DayNumberDate last;
};

// Calendar date of a 1900 day number (days since JD 2415020.0). Repeated
// arguments are answered from the memo without arithmetic.
DayNumberDate DayNumberToCalendar(double dayNumber, DayNumberMemo& memo);
// The same with this thread's own memo.
DayNumberDate DayNumberToCalendar(double dayNumber);

// Fills tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year of `t` from J2000
// days; the other fields stay as they were. Seconds are rounded half up, with
// no carry into the date (tm_hour can be 24).
void J2000DaysToTm(double j2000Days, std::tm& t);

// Carries a tm_hour of 24 (or more) into the following days so that the record
// is a valid calendar time again (only the fields J2000DaysToTm fills).
void NormalizeTmHour(std::tm& t);

}  // namespace astro
