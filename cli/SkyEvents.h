#pragma once
// The sky events in the terminal (--events, and the --next names of
// eclipses, apsides and supermoons): the almanac's phases and seasons, the
// precise model's distances, marks, eclipses and apsides (almanac/SkyEvents.h).

#include <optional>
#include <string>
#include <vector>

#include "almanac/ICalendar.h"
#include "almanac/SkyEvents.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace cli {

// The sky events' search and texts live in almanac/, shared with the desktop
// shell; the terminal's own outputs are below.
using report::PreciseFullMoonNear;
using report::SkyEntry;
using report::SkyEntryDetails;
using report::SkyEntryKey;
using report::SkyEntryName;
using report::SkyEntryText;
using report::SkyEventsBetween;

// The --next names this file answers.
bool IsSkyEventName(const std::string& name);

// The first event after `afterJd` a --next name stands for ("eclipse": a
// lunar or solar one any part of which is seen from the place); nullopt
// when none within 200 years (an eclipse or a supermoon: nor before the
// end of the years the two models agree, report::kModelsAgreeLastYear).
std::optional<SkyEntry> NextSkyEvent(const std::string& name, double afterJd,
                                     const location::ObserverLocation& place);

class JsonWriter;
// The fields of an entry inside an open object: event, name, local, ut, jd,
// utcOffset, zone, inSeconds, in (the last two when afterJd is given), then
// the kind's own.
void SkyEntryJson(JsonWriter& w, const report::PlaceClock& clock, const SkyEntry& e,
                  std::optional<double> afterJd);

// What --ics adds from the sky events: the calendar's own (almanac/ICalendar.h),
// shared with Export Calendar.
using report::CalendarExtrasBetween;

// --events: text, CSV or the JSON object {"version", "place", ..., "events"}.
// The text ends with a note when [fromJd, toJd) reaches beyond the years
// the two models agree (report::ModelsPartNote), or, `precisePhases`, that
// its phases and seasons are the precise model's.
std::string EventsText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                       double fromJd, double toJd, const std::vector<SkyEntry>& events,
                       bool precisePhases = false);
std::string EventsCsv(const report::PlaceClock& clock, const std::vector<SkyEntry>& events);
std::string EventsJson(const location::ObserverLocation& place, const report::PlaceClock& clock,
                       double fromJd, double toJd, const std::vector<SkyEntry>& events);

}  // namespace cli
