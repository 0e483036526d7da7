#pragma once
// The time records of the platform the report was first written for, kept with
// their field names so the conversions read as designed.

#include <cstdint>

namespace platform {

struct SYSTEMTIME {
  std::uint16_t wYear = 0;
  std::uint16_t wMonth = 0;      // 1 ... 12 (0 in a zone rule: no daylight saving)
  std::uint16_t wDayOfWeek = 0;  // 0 = Sunday
  std::uint16_t wDay = 0;        // 1 ... 31 (week 1 ... 5 in a yearly zone rule)
  std::uint16_t wHour = 0;
  std::uint16_t wMinute = 0;
  std::uint16_t wSecond = 0;
  std::uint16_t wMilliseconds = 0;
};

}  // namespace platform
