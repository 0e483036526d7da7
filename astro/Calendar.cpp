#include "astro/Calendar.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace astro {
namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

bool FitsInt32(std::int64_t v) { return v >= kInt32Min && v <= kInt32Max; }
bool FitsInt32(double v) {
  return v >= static_cast<double>(kInt32Min) && v <= static_cast<double>(kInt32Max);
}

struct DayCount {
  std::int64_t n = 0;  // whole days of step 3
  std::int64_t s = 0;  // seconds of step 4
  bool fits = true;    // every intermediate within 32 bits
};

// Steps 1 to 4 of CalendarToJulian, in 64 bits, noting whether a 32-bit
// implementation would have overflowed.
DayCount CountDays(int year, int month0, int day, int hour, int minute, int second) {
  DayCount out;
  std::int64_t m = static_cast<std::int64_t>(month0) + 1;
  std::int64_t y = year;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  std::int64_t b = 0;
  const bool julian = year < 1582 || (year == 1582 && month0 < 9) ||
                      (year == 1582 && month0 == 9 && day < 5);
  if (!julian) {
    const std::int64_t a = y / 100;
    b = 2 - a + a / 4;
  }
  const double yearDays = 365.25 * static_cast<double>(y + 4716);
  const double monthDays = 30.6001 * static_cast<double>(m + 1);
  out.fits = FitsInt32(y) && FitsInt32(m) && FitsInt32(yearDays) && FitsInt32(monthDays);
  if (!out.fits) return out;
  out.n = static_cast<std::int64_t>(yearDays) + static_cast<std::int64_t>(monthDays) + day + b;
  const std::int64_t hm = static_cast<std::int64_t>(hour) * 60 + minute;
  const std::int64_t hms = hm * 60 + second;
  out.fits = FitsInt32(out.n) && FitsInt32(hm) && FitsInt32(hm * 60) && FitsInt32(hms);
  out.s = hms;
  return out;
}

double FloorDiv(double x) { return std::floor(x); }

}  // namespace

double CalendarToJulian(int year, int month0, int day, int hour, int minute, int second) {
  const DayCount c = CountDays(year, month0, day, hour, minute, second);
  return (static_cast<double>(c.n) - 1524.5) + static_cast<double>(c.s) * kInvSecondsPerDay;
}

std::optional<double> TryCalendarToJulian(int year, int month0, int day, int hour, int minute,
                                          int second) {
  const DayCount c = CountDays(year, month0, day, hour, minute, second);
  if (!c.fits) return std::nullopt;
  return (static_cast<double>(c.n) - 1524.5) + static_cast<double>(c.s) * kInvSecondsPerDay;
}

CalendarDate JulianToCalendar(double jd) {
  const double t = jd + 0.5;
  const double z = std::floor(t);
  const double f = t - z;
  double a = z;
  if (z >= 2299161.0) {
    const double alpha = std::floor((z - 1867216.25) * kInvDaysPerGregorianCentury);
    a = z + alpha + 1.0 - std::floor(alpha * 0.25);
  }
  const double b = a + 1524.0;
  const double c = std::floor((b - 122.1) * kInvDaysPerJulianYear);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) * kInvMonthFactor);
  CalendarDate out;
  out.day = static_cast<int>(b - d - std::floor(30.6001 * e) + f);
  out.month = e < 14.0 ? static_cast<int>(e - 1.0) : static_cast<int>(e - 13.0);
  out.year = out.month > 2 ? static_cast<int>(c - 4716.0) : static_cast<int>(c - 4715.0);
  return out;
}

TimeOfDay JulianToTimeOfDay(double jd) {
  const double t = jd + 0.5;
  const int s = static_cast<int>((t - std::floor(t)) * 86400.0 + 0.5);
  return TimeOfDay{s / 3600, (s / 60) % 60, s % 60};
}

int JulianToWeekday(double jd) {
  // Truncation toward zero, then the remainder of integer division.
  const double t = std::trunc(jd + 1.5);
  if (!(std::fabs(t) < 9.0e15)) return 0;  // beyond any calendar the report can reach
  return static_cast<int>(static_cast<long long>(t) % 7);
}

double TmToJulian(const std::tm& t) {
  return CalendarToJulian(t.tm_year + 1900, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

namespace {

// Steps 2 to 4 of the J2000 day count from the month count M since March -4800.
double JulianDayFromMonthCount(double M, int day) {
  const double r = M - 12.0 * FloorDiv(M * kInvMonthsPerYear);
  double J = std::floor((2.0 * r + 365.0 * M + 7.0) * kInvMonthsPerYear) +
             std::floor(M * kInvMonthsPer4Years) + day - 32083.0;
  if (J > 2299171.0) {
    J = J + std::floor(M * kInvMonthsPer400Years) - std::floor(M * kInvMonthsPer100Years) + 38.0;
  }
  return J;
}

}  // namespace

double CalendarToJ2000Days(int year, int month, int day, int hour, int minute, int second) {
  const double M = static_cast<double>(12LL * year + month + 57597LL);
  const double J = JulianDayFromMonthCount(M, day);
  const double tod = second * kInvSecondsPerDay + minute * kInvMinutesPerDay + hour * kInvHoursPerDay;
  return J + tod - kJ2000 - 0.5;
}

double TmToJ2000Days(const std::tm& t) {
  const double M = static_cast<double>(t.tm_mon + 12LL * t.tm_year + 80398LL);
  const double J = JulianDayFromMonthCount(M, t.tm_mday);
  const double tod =
      t.tm_min * kInvMinutesPerDay + t.tm_hour * kInvHoursPerDay + t.tm_sec * kInvSecondsPerDay;
  return J + tod - kJ2000 - 0.5;
}

DayNumberDate DayNumberToCalendar(double x, DayNumberMemo& memo) {
  if (x == 0.0) return DayNumberDate{1899, 12, 31.5};
  if (x == memo.lastInput) return memo.last;
  const double d = x + 0.5;
  double I = std::floor(d);
  double FD = d - I;
  if (FD == 1.0) {
    FD = 0.0;
    I = I + 1.0;
  }
  if (I > -115860.0) {
    const double a = std::floor(I * kInvDaysPerGregorianCentury + 0.99835726) + 14.0;
    I = I + 1.0 + a - std::floor(a * 0.25);
  }
  const double b = std::floor(I * kInvDaysPerJulianYear + 0.802601);
  const double c = I - std::floor(365.25 * b + 0.750001) + 416.0;
  const double g = std::floor(c * kInvMonthFactor);
  DayNumberDate out;
  out.month = static_cast<int>(g - 1.0);
  out.day = c - std::floor(30.6001 * g) + FD;
  out.year = static_cast<int>(b + 1899.0);
  if (g > 13.5) out.month = static_cast<int>(g - 13.0);
  if (out.month < 2.5) out.year = static_cast<int>(b + 1900.0);
  if (out.year < 1) out.year = out.year - 1;
  memo.lastInput = x;
  memo.last = out;
  return out;
}

DayNumberDate DayNumberToCalendar(double dayNumber) {
  thread_local DayNumberMemo memo;
  return DayNumberToCalendar(dayNumber, memo);
}

void J2000DaysToTm(double j2000Days, std::tm& t) {
  const DayNumberDate date = DayNumberToCalendar(j2000Days + 36525.0);
  t.tm_sec = 0;
  const double w = std::trunc(date.day);
  const double s = (date.day - w) * 86400.0;
  int n = static_cast<int>(std::floor(s));
  if (s - std::floor(s) >= 0.5) n += 1;
  t.tm_sec = n % 60;
  t.tm_min = (n / 60) % 60;
  t.tm_hour = n / 3600;
  t.tm_mday = static_cast<int>(std::floor(date.day));
  t.tm_mon = date.month - 1;
  t.tm_year = date.year - 1900;
}

void NormalizeTmHour(std::tm& t) {
  while (t.tm_hour >= 24) {
    t.tm_hour -= 24;
    // Next calendar day: go through the JD of noon of this day plus one.
    const double jd = CalendarToJulian(t.tm_year + 1900, t.tm_mon, t.tm_mday + 1, 12, 0, 0);
    const CalendarDate d = JulianToCalendar(jd);
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
  }
}

}  // namespace astro
