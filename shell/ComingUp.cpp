#include "shell/ComingUp.h"

#include <cctype>
#include <cstdio>

#include "report/Almanac.h"

namespace shell {
namespace {

using Kind = report::SkyEntry::Kind;

std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// The zone as --events writes it: its abbreviation, else "UTC+05:30".
std::string ZoneText(const report::LocalReading& r) {
  return r.offset.abbreviation.empty() ? "UTC" + report::IsoOffset(r.offset.utcOffsetSeconds) : r.offset.abbreviation;
}

std::string ClockText(const report::PlaceClock& clock, double jd) {
  const report::LocalReading r = report::ReadClockAt(clock, jd, true);
  char s[16];
  std::snprintf(s, sizeof s, "%02d:%02d", r.hour, r.minute);
  return s;
}

// Outside text without control characters.
std::string Printable(const std::string& s) {
  std::string out;
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

}  // namespace

ComingUpItem DescribeEntry(const report::SkyEntry& e, double nowJd, const report::PlaceClock& clock) {
  ComingUpItem item;
  item.entry = e;
  const report::LocalReading r = report::ReadClockAt(clock, e.jd, true);
  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d %s", r.date.year, r.date.month, r.date.day, r.hour,
                r.minute, ZoneText(r).c_str());
  item.when = when;
  item.name = report::SkyEntryName(e);
  if (e.supermoon) item.name += " (supermoon)";
  if (e.lunar) {
    item.name = Capitalised(std::string(report::LunarEclipseTypeKey(e.lunar->type)) + " lunar eclipse");
    item.local = LocalSpan{e.lunar->p1.jdUT, e.lunar->greatest.jdUT, e.lunar->p4.jdUT};
  } else if (e.solar && e.solar->here) {
    item.name = Capitalised(std::string(report::SolarEclipseTypeKey(e.solar->here->type)) + " solar eclipse");
    item.local = LocalSpan{e.solar->here->start.jdUT, e.solar->here->maximum.jdUT, e.solar->here->end.jdUT};
  }
  if (item.local)
    item.localTimes = "start " + ClockText(clock, item.local->startJd) + ", max " +
                      ClockText(clock, item.local->maximumJd) + ", end " + ClockText(clock, item.local->endJd);
  item.details = report::SkyEntryDetails(clock, e);
  item.in = "in " + report::DurationText(e.jd - nowJd);
  return item;
}

ComingUpList ComputeComingUp(double nowJd, const location::ObserverLocation& place,
                             const report::PlaceClock& clock, const ComingUpOptions& options) {
  ComingUpList list;
  list.fromJd = nowJd;
  list.toJd = report::TwelveMonthsRange(clock, report::ReadClockAt(clock, nowJd).date).toJd;
  for (const report::SkyEntry& e : report::SkyEventsBetween(list.fromJd, list.toJd, place)) {
    if ((e.kind == Kind::Perigee || e.kind == Kind::Apogee) && !options.apsides) continue;
    if ((e.kind == Kind::LunarEclipse || e.kind == Kind::SolarEclipse) && !report::SeenHere(e)) continue;
    list.items.push_back(DescribeEntry(e, nowJd, clock));
  }
  return list;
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
