#include "shell/ComingUp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "almanac/Almanac.h"
#include "report/SafeText.h"

namespace shell {
namespace {

using Kind = report::SkyEntry::Kind;

// A solar eclipse's maximum at a place comes at most this long after the
// greatest eclipse (the whole eclipse on Earth lasts under seven hours).
inline constexpr double kLocalMaximumLagDays = 0.25;

std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// Outside text: the one safe-text path (controls, C1 and bidirectional
// overrides replaced, broken UTF-8 too).
std::string Printable(const std::string& s) { return report::TerminalSafe(s); }

}  // namespace

double ShownInstant(const report::SkyEntry& e) {
  if (e.kind == Kind::SolarEclipse && e.solar && e.solar->here) return e.solar->here->maximum.jdUT;
  return e.jd;
}

ComingUpItem DescribeEntry(const report::SkyEntry& e, double nowJd, const report::PlaceClock& clock) {
  ComingUpItem item;
  item.entry = e;
  // At the instant the list shows (a solar eclipse seen here at its maximum
  // here), a phase as the rows show it.
  report::SkyEntry shown = e;
  shown.jd = ShownInstant(e);
  const report::LocalReading r = report::ShownReading(clock, shown);
  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d %s", r.date.year, r.date.month, r.date.day,
                r.hour, r.minute, report::ZoneText(r).c_str());
  item.when = when;
  item.name = report::SkyEntryName(e);
  if (e.supermoon) item.name += " (supermoon)";
  if (e.lunar) {
    item.name = Capitalised(std::string(report::LunarEclipseTypeKey(e.lunar->type)) + " lunar eclipse");
    item.local = LocalSpan{e.lunar->p1.jdUT, e.lunar->greatest.jdUT, e.lunar->p4.jdUT};
  } else if (e.solar && e.solar->here) {
    item.name =
        Capitalised(std::string(report::SolarEclipseTypeKey(e.solar->here->type)) + " solar eclipse");
    item.local =
        LocalSpan{e.solar->here->start.jdUT, e.solar->here->maximum.jdUT, e.solar->here->end.jdUT};
  }
  if (item.local)
    item.localTimes = "start " + report::HourMinuteText(clock, item.local->startJd) + ", max " +
                      report::HourMinuteText(clock, item.local->maximumJd) + ", end " +
                      report::HourMinuteText(clock, item.local->endJd);
  item.details = report::SkyEntryDetails(clock, e);
  // The name carries the supermoon mark already.
  if (e.supermoon) {
    const std::string mark = ", supermoon";
    if (const std::size_t at = item.details.find(mark); at != std::string::npos)
      item.details.erase(at, mark.size());
  }
  // Counted to the minute the list shows (a phase's or season's with the
  // seconds dropped, as the rows; any other the nearest), so "06:00, in 5 days
  // 19 hours 0 minutes" from 11:00 the day before, not "18 hours 59 minutes".
  const std::int64_t shownSeconds = report::ShownMinuteSeconds(clock, shown);
  const double nowSeconds = (nowJd - report::UnixSecondsToJulian(0)) * 86400.0;
  const double minutes = std::floor((static_cast<double>(shownSeconds) - nowSeconds) / 60.0 + 1e-6);
  item.in = "in " + report::DurationText(static_cast<std::int64_t>(minutes) * 60);
  return item;
}

ComingUpList ComputeComingUp(double nowJd, const location::ObserverLocation& place,
                             const report::PlaceClock& clock, const ComingUpOptions& options) {
  ComingUpList list;
  list.fromJd = nowJd;
  list.toJd = report::TwelveMonthsRange(clock, report::ReadClockAt(clock, nowJd).date).toJd;
  // From a little before: a solar eclipse whose greatest (global) instant
  // has passed may still have its maximum here to come.
  for (const report::SkyEntry& e :
       report::SkyEventsBetween(list.fromJd - kLocalMaximumLagDays, list.toJd, place)) {
    if ((e.kind == Kind::Perigee || e.kind == Kind::Apogee) && !options.apsides) continue;
    if ((e.kind == Kind::LunarEclipse || e.kind == Kind::SolarEclipse) && !report::SeenHere(e)) continue;
    if (ShownInstant(e) < nowJd) continue;  // a maximum here already passed
    list.items.push_back(DescribeEntry(e, nowJd, clock));
  }
  std::stable_sort(list.items.begin(), list.items.end(),
                   [](const ComingUpItem& a, const ComingUpItem& b) {
                     return ShownInstant(a.entry) < ShownInstant(b.entry);
                   });
  return list;
}

int RowOfSameEvent(const ComingUpList& before, int row, const ComingUpList& after) {
  if (row < 0 || static_cast<std::size_t>(row) >= before.items.size()) return -1;
  const report::SkyEntry& chosen = before.items[static_cast<std::size_t>(row)].entry;
  for (std::size_t i = 0; i < after.items.size(); ++i)
    if (after.items[i].entry.jd == chosen.jd && after.items[i].entry.kind == chosen.kind)
      return static_cast<int>(i);
  return -1;
}

std::string ComingUpText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                         const ComingUpList& list) {
  std::string out = "Coming up at " + Printable(place.name) + " (" + Printable(clock.zoneName) + ")\n";
  for (const ComingUpItem& item : list.items) {
    out += item.when + "  " + item.name + ", " + item.in;
    if (!item.localTimes.empty()) out += "; " + item.localTimes;
    if (!item.details.empty()) out += "; " + item.details;
    out += "\n";
  }
  return out;
}

}  // namespace shell
