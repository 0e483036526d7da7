#pragma once
// SYSTEMTIME records for tests.

#include <cstdint>

#include "platform/TimeRecords.h"

namespace testing_support {

// A calendar date and time as the platform's record (weekday left 0).
inline platform::SYSTEMTIME SystemTimeAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0,
                                         int ms = 0) {
  platform::SYSTEMTIME st;
  st.wYear = static_cast<std::uint16_t>(y);
  st.wMonth = static_cast<std::uint16_t>(mo);
  st.wDay = static_cast<std::uint16_t>(d);
  st.wHour = static_cast<std::uint16_t>(h);
  st.wMinute = static_cast<std::uint16_t>(mi);
  st.wSecond = static_cast<std::uint16_t>(s);
  st.wMilliseconds = static_cast<std::uint16_t>(ms);
  return st;
}

}  // namespace testing_support
