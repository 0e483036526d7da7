#pragma once
// Conversions between the platform's date-time record and its file time:
// 100-nanosecond ticks since 1601-01-01 00:00, proleptic Gregorian calendar,
// in exact integer arithmetic.

#include <cstdint>

#include "platform/SystemZone.h"
#include "platform/TimeRecords.h"

namespace platform {

inline constexpr std::int64_t kTicksPerMillisecond = 10000;
inline constexpr std::int64_t kTicksPerSecond = 10000000;
inline constexpr std::int64_t kTicksPerDay = 864000000000;
inline constexpr std::uint16_t kFirstFileTimeYear = 1601;
inline constexpr std::uint16_t kLastFileTimeYear = 30827;

// The 64-bit tick count of a file time.
inline std::uint64_t FileTimeTicks(const FILETIME& ft) {
  return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
inline FILETIME FileTimeFromTicks(std::uint64_t ticks) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<std::uint32_t>(ticks & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<std::uint32_t>(ticks >> 32);
  return ft;
}

// The file time of a date-time record. Fails (false, `out` untouched) for a
// year outside 1601 ... 30827, a month outside 1 ... 12, a day the month does
// not have, an hour above 23, a minute or second above 59 or milliseconds
// above 999. wDayOfWeek is ignored.
bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& out);

// The date-time record of a file time, wDayOfWeek included. Fails for a tick
// count of 2^63 or more.
bool FileTimeToSystemTime(const FILETIME& ft, SYSTEMTIME& out);

// -1, 0 or 1 as a is earlier than, equal to or later than b.
long CompareFileTime(const FILETIME& a, const FILETIME& b);

}  // namespace platform
