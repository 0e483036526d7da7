#pragma once
// The system clock, read in universal or in the computer's local time.

#include <ctime>

#include "platform/TimeRecords.h"

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Universal time now.
  virtual SYSTEMTIME GetSystemTime() = 0;
  // The computer's local time now (the zone of the process: TZ honoured).
  virtual SYSTEMTIME GetLocalTime() = 0;
};

// The real clock: clock_gettime, gmtime_r and localtime_r on POSIX;
// GetSystemTime and GetLocalTime on Windows.
class SystemClock final : public Clock {
 public:
  SYSTEMTIME GetSystemTime() override;
  SYSTEMTIME GetLocalTime() override;
};

// A settable clock for tests: a universal instant (seconds since 1970, UTC)
// and a fixed local offset in minutes (local = universal + offset).
class FakeClock final : public Clock {
 public:
  explicit FakeClock(long long unixSeconds = 946728000 /* 2000-01-01 12:00 */,
                     int localOffsetMinutes = 0)
      : unixSeconds_(unixSeconds), offsetMinutes_(localOffsetMinutes) {}
  void Set(long long unixSeconds) {
    unixSeconds_ = unixSeconds;
    milliseconds_ = 0;
  }
  void Advance(long long seconds) { unixSeconds_ += seconds; }
  // Milliseconds since 1970 (UTC), read and set.
  long long NowMilliseconds() const { return unixSeconds_ * 1000 + milliseconds_; }
  void SetMilliseconds(long long unixMs) {
    unixSeconds_ = unixMs / 1000 - (unixMs % 1000 < 0 ? 1 : 0);
    milliseconds_ = static_cast<int>(unixMs - unixSeconds_ * 1000);
  }
  void AdvanceMilliseconds(long long ms) { SetMilliseconds(NowMilliseconds() + ms); }
  void SetLocalOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }
  long long Now() const { return unixSeconds_; }
  SYSTEMTIME GetSystemTime() override;
  SYSTEMTIME GetLocalTime() override;

 private:
  long long unixSeconds_;
  int offsetMinutes_;
  int milliseconds_ = 0;  // within the second
};

// A SYSTEMTIME of seconds since 1970 (UTC), by the proleptic Gregorian calendar.
SYSTEMTIME SystemTimeFromUnixSeconds(long long unixSeconds, int milliseconds = 0);

// Fills tm_sec ... tm_year and tm_wday of `t` from the clock; tm_isdst = 0;
// milliseconds are dropped, tm_yday is left as it was. `local` non-zero reads
// the local clock, zero the universal clock.
void ReadClock(Clock& clock, std::tm& t, int local);

}  // namespace platform
