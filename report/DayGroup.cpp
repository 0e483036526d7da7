#include "report/DayGroup.h"

#include <ctime>

#include "astro/Calendar.h"
#include "i18n/Messages.h"
#include "report/EventGroups.h"
#include "report/RowBuilder.h"

namespace report {

std::string FormatInstantText(std::tm t) {
  astro::NormalizeTmHour(t);
  // glibc's "%c" is "Sat Aug 17 17:58:41 2024"; the platform the report was
  // first written for prints this form with no locale set.
  char buffer[kMaxInstantTextLength + 1];
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%m/%d/%y %H:%M:%S", &t);
  return std::string(buffer, n);
}

std::string FormatLunarDayRow(const astro::LunarDay& day) {
  if (day.number < 0) return i18n::Tr("-- (polar latitudes)");
  std::tm from{};
  std::tm to{};
  astro::J2000DaysToTm(day.from, from);
  astro::J2000DaysToTm(day.to, to);
  return RowBuilder<160>()  // "%d: from %s to %s"
      .Int(day.number)
      .Put(": ")
      // TRANSLATORS: the lunar day row: "26: from 01/03/27 04:41:26 to 01/04/27 05:53:42".
      .Put(i18n::TrC("lunar day", "from"))
      .Put(' ')
      .Put(FormatInstantText(from).c_str())
      .Put(' ')
      .Put(i18n::TrC("lunar day", "to"))
      .Put(' ')
      .Put(FormatInstantText(to).c_str())
      .Str();
}

void RunDayGroup(Pass& pass) {
  ReportEngine& engine = pass.engine;
  // Live mode: the local clock reading; simulated mode: the universal date
  // and time of the display instant, read as the local clock.
  // On the place's own clock: its reading, in both modes.
  const double t = pass.live || pass.placeClock != nullptr
                       ? astro::TmToJ2000Days(pass.localClock)
                       : astro::CalendarToJ2000Days(pass.utDate.year, pass.utDate.month, pass.utDate.day,
                                                    pass.utTime.hour, pass.utTime.minute,
                                                    pass.utTime.second);
  const astro::LunarDay day = engine.lunarDayCache.At(t, engine.observer.latitude,
                                                      engine.observer.longitude,
                                                      engine.display.localOffsetHours);
  engine.values.lunarDay = day;
  engine.values.lunarDayInput = t;
  pass.Value(6, FormatLunarDayRow(day));
}

}  // namespace report
