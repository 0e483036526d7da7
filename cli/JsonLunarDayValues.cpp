#include <limits>

#include "astro/Calendar.h"
#include "cli/JsonValues.h"

namespace cli {

void WriteLunarDayValues(JsonWriter& w, const report::ReportEngine& engine) {
  const astro::LunarDay& day = engine.values.lunarDay;
  w.Key("lunarDay");
  w.Integer(day.number);
  // The two bounding instants in J2000 days and as Julian dates; null (the
  // writer's form of a non-finite number) when the day could not be formed.
  const bool formed = day.number >= 0;
  const double none = std::numeric_limits<double>::quiet_NaN();
  w.Key("lunarDayFrom");
  w.Number(formed ? day.from : none);
  w.Key("lunarDayFromJD");
  w.Number(formed ? day.from + astro::kJ2000 : none);
  w.Key("lunarDayTo");
  w.Number(formed ? day.to : none);
  w.Key("lunarDayToJD");
  w.Number(formed ? day.to + astro::kJ2000 : none);
}

}  // namespace cli
