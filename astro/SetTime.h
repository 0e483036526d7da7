#pragma once
// The working instant of the Set Universal Time dialog: one Julian date (UT)
// of which the six fields are views.

#include <ctime>

namespace astro {

// Marks a field as unchanged in SetTimeWorkingInstant::Apply.
inline constexpr int kUnchangedField = -1;

struct SetTimeFields {
  int year = 0;    // astronomical
  int month0 = 0;  // 0 = January
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class SetTimeWorkingInstant {
 public:
  // Opening: the working instant is `jd`, then the fill runs, which applies
  // each field it sets once, so the instant ends on a whole second.
  explicit SetTimeWorkingInstant(double jd);

  double jd() const { return jd_; }
  // The six fields as the working instant reads.
  SetTimeFields Fields() const;
  // The fill operation: sets the year, day, hour, minute and second fields in
  // that order, each edit running Apply with its own value.
  void Fill();
  // One changed field, the others kUnchangedField. Returns false (and leaves
  // the instant) when the date would overflow the calendar arithmetic or
  // fall outside the supported years (kFirstSupportedYear ...
  // kLastSupportedYear, after any carry of days, hours and the like): the
  // same as a field that is not a number.
  bool Apply(int year, int month0, int day, int hour, int minute, int second);
  // "Now": the universal clock reading, then the fill.
  void SetNow(const std::tm& universal);

 private:
  double jd_;
};

}  // namespace astro
