#include "astro/SetTime.h"

#include <optional>

#include "astro/Calendar.h"

namespace astro {

SetTimeWorkingInstant::SetTimeWorkingInstant(double jd) : jd_(jd) { Fill(); }

SetTimeFields SetTimeWorkingInstant::Fields() const {
  const CalendarDate d = JulianToCalendar(jd_);
  const TimeOfDay t = JulianToTimeOfDay(jd_);
  return SetTimeFields{d.year, d.month - 1, d.day, t.hour, t.minute, t.second};
}

void SetTimeWorkingInstant::Fill() {
  const SetTimeFields f = Fields();
  Apply(f.year, kUnchangedField, kUnchangedField, kUnchangedField, kUnchangedField, kUnchangedField);
  Apply(kUnchangedField, kUnchangedField, f.day, kUnchangedField, kUnchangedField, kUnchangedField);
  Apply(kUnchangedField, kUnchangedField, kUnchangedField, f.hour, kUnchangedField, kUnchangedField);
  Apply(kUnchangedField, kUnchangedField, kUnchangedField, kUnchangedField, f.minute, kUnchangedField);
  Apply(kUnchangedField, kUnchangedField, kUnchangedField, kUnchangedField, kUnchangedField, f.second);
}

bool SetTimeWorkingInstant::Apply(int year, int month0, int day, int hour, int minute, int second) {
  SetTimeFields f = Fields();
  if (year != kUnchangedField) f.year = year;
  if (month0 != kUnchangedField) f.month0 = month0;
  if (day != kUnchangedField) f.day = day;
  if (hour != kUnchangedField) f.hour = hour;
  if (minute != kUnchangedField) f.minute = minute;
  if (second != kUnchangedField) f.second = second;
  const std::optional<double> jd =
      TryCalendarToJulian(f.year, f.month0, f.day, f.hour, f.minute, f.second);
  if (!jd || !InSupportedRange(*jd)) return false;
  jd_ = *jd;
  return true;
}

void SetTimeWorkingInstant::SetNow(const std::tm& universal) {
  jd_ = TmToJulian(universal);
  Fill();
}

}  // namespace astro
