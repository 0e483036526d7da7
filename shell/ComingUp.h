#pragma once
// Coming Up: the next twelve months of sky events at the place, in the
// place's own clock, with how long until each. The events come from
// report::SkyEventsBetween, the search --events prints.

#include <optional>
#include <string>
#include <vector>

#include "almanac/SkyEvents.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace shell {

struct ComingUpOptions {
  bool apsides = false;  // list the perigees and apogees too
};

struct LocalSpan {
  double startJd = 0.0, maximumJd = 0.0, endJd = 0.0;  // UT
};

struct ComingUpItem {
  report::SkyEntry entry;
  std::string when;     // "2026-12-24 05:43 AEDT", the place's clock, to the minute
  std::string name;     // "Full moon", "Full moon (supermoon)", "Total lunar eclipse"
  std::string details;  // as --events writes them
  std::string in;       // "in 3 days 4 hours 12 minutes", to the minute `when` shows
  // An eclipse seen from the place: its first contact, maximum and last
  // contact here (a lunar eclipse's penumbral contacts), and their texts
  // "start 05:12, max 06:40, end 08:09" in the place's clock.
  std::optional<LocalSpan> local;
  std::string localTimes;
};

struct ComingUpList {
  double fromJd = 0.0, toJd = 0.0;  // UT: from the instant to the end of the local date a year on
  std::vector<ComingUpItem> items;
};

// The instant (JD, UT) a row shows for an event: a solar eclipse seen from
// the place at its maximum here (its start and end beside it), any other
// event at its instant (an eclipse not seen here is not listed).
double ShownInstant(const report::SkyEntry& e);

// One event as Coming Up and the reminders write it, `nowJd` (UT) being the
// instant the "in ..." text counts from.
ComingUpItem DescribeEntry(const report::SkyEntry& e, double nowJd, const report::PlaceClock& clock);

// The list from `nowJd` (UT) to the end of the local date twelve months on
// (as --events counts twelve months): the phases, the equinoxes and
// solstices, the eclipses seen from the place, and with `options.apsides`
// the perigees and apogees, in the order of the instants the rows show.
// Eclipses not seen from the place are left out.
ComingUpList ComputeComingUp(double nowJd, const location::ObserverLocation& place,
                             const report::PlaceClock& clock, const ComingUpOptions& options);

// After the list is filled again (a new minute, day or place): the row of
// `after` holding the event that row `row` of `before` held (the row the
// user had chosen), or -1 when none was chosen or that event is gone.
int RowOfSameEvent(const ComingUpList& before, int row, const ComingUpList& after);

// Copy as text: a header line with the place and the clock, then one line
// per event: when, name, in, details; "\n" line ends.
std::string ComingUpText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                         const ComingUpList& list);

}  // namespace shell
