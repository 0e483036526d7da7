#include "report/EventGroups.h"
#include "report/Formats.h"
#include "report/LocalTime.h"

namespace report {

void RunLocalTimeGroup(Pass& pass) {
  ReportEngine& engine = pass.engine;
  DisplayState& ds = engine.display;
  const std::optional<platform::SYSTEMTIME> local =
      LocalTimeOfInstant(ds.displayInstant, engine.systemZone, engine.services.zone);
  if (!local) {
    // No local time: the row is empty, the offset and the seasons' year stay.
    pass.Value(2, "");
    return;
  }
  pass.Value(2, FormatClockRow(engine.text, local->wHour, local->wMinute, local->wSecond, local->wDay,
                               local->wMonth, local->wYear));
  const int localSeconds = (local->wHour * 60 + local->wMinute) * 60 + local->wSecond;
  const int utSeconds = (pass.utTime.hour * 60 + pass.utTime.minute) * 60 + pass.utTime.second;
  ds.localOffsetHours = LocalOffsetHours(local->wYear, local->wMonth, local->wDay, localSeconds,
                                         pass.utDate.year, pass.utDate.month, pass.utDate.day,
                                         utSeconds);
  ds.eventYear = local->wYear;
}

}  // namespace report
