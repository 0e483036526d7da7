#include "almanac/ICalendar.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "almanac/SkyEvents.h"
#include "report/SafeText.h"

namespace report {
namespace {

constexpr std::size_t kMaxLineOctets = 75;

// "20270122T121700Z": UTC, to the second.
std::string UtcStamp(double jd) {
  const std::string iso = IsoUniversalTime(jd);  // 2027-01-22T12:17:00Z
  std::string out;
  for (char c : iso)
    if (c != '-' && c != ':') out += c;
  return out;
}

// The part of a UID that names the place: its city row, or its coordinates
// to a thousandth of a degree (north and east positive).
std::string PlaceKey(const location::ObserverLocation& place) {
  if (place.cityIndex >= 0) return "city" + std::to_string(place.cityIndex);
  char text[64];
  std::snprintf(text, sizeof text, "%.3f%c%.3f%c", std::fabs(place.latitude),
                place.latitude < 0.0 ? 'S' : 'N', std::fabs(place.longitude),
                place.longitude > 0.0 ? 'W' : 'E');
  return text;
}

// "13:17 GMT, UTC+0, Friday 22 January 2027": a rise or set to the nearest
// minute (`round`), a phase or season with its seconds dropped, as the
// report's rows show them.
std::string LocalText(const PlaceClock& clock, double jd, bool round) {
  static const char* const kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
  const LocalReading r = ReadClockAt(clock, jd, round);
  char text[128];
  std::snprintf(text, sizeof text, "%d:%02d %s, %s %d %s %d", r.hour, r.minute,
                ZoneLabel(r.offset).c_str(), kDays[r.weekday], r.date.day, kMonths[r.date.month - 1],
                r.date.year);
  return text;
}

struct Writer {
  std::string out;
  void Line(std::string_view line) { out += FoldLine(line); }
};

void Event(Writer& w, std::string_view uid, std::string_view stamp, double jd, std::string_view summary,
           std::string_view description, std::string_view category, double endJd = -1.0) {
  const std::string start = UtcStamp(jd);
  w.Line("BEGIN:VEVENT");
  w.Line("UID:" + std::string(uid));
  w.Line("DTSTAMP:" + std::string(stamp));
  w.Line("DTSTART:" + start);
  // A span (an eclipse) ends at its end; an instant has DTSTART only, which
  // ends it at that moment (DTEND must be later than DTSTART).
  if (endJd > jd) w.Line("DTEND:" + UtcStamp(endJd));
  w.Line("SUMMARY:" + EscapeText(summary));
  w.Line("DESCRIPTION:" + EscapeText(description));
  w.Line("CATEGORIES:" + EscapeText(category));
  w.Line("TRANSP:TRANSPARENT");
  w.Line("END:VEVENT");
}

}  // namespace

std::string EscapeText(std::string_view text) {
  // The file is UTF-8: broken bytes become U+FFFD, controls (C1 as well)
  // go, through the one safe-text path of every file we write.
  std::string out;
  for (char c : FileSafe(text)) {
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c != '\t') {
      out += c;
    }
  }
  return out;
}

std::string FoldLine(std::string_view line) {
  std::string out;
  std::size_t limit = kMaxLineOctets;  // the first line; then 74 after the leading blank
  while (line.size() > limit) {
    std::size_t cut = limit;
    // Never inside a UTF-8 character: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    limit = kMaxLineOctets - 1;
  }
  out.append(line);
  out += "\r\n";
  return out;
}

std::string WriteICalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                           const AlmanacRange& range, bool riseSet, double stampJd,
                           std::string_view version, CalendarCounts* counts,
                           const CalendarExtras* extras) {
  CalendarCounts n;
  Writer w;
  const std::string stamp = UtcStamp(stampJd);
  const std::string key = PlaceKey(place);
  const std::string where = place.name + " (" + clock.zoneName + ")";
  w.Line("BEGIN:VCALENDAR");
  w.Line("VERSION:2.0");
  w.Line("PRODID:-//Quillet//Quillet " + std::string(version) + "//EN");
  w.Line("CALSCALE:GREGORIAN");
  w.Line("METHOD:PUBLISH");
  w.Line("X-WR-CALNAME:" + EscapeText("Moon and Sun: " + place.name));
  for (const AlmanacEvent& e : PhaseAndSeasonEvents(range.fromJd, range.toJd)) {
    std::string uid, description;
    if (IsPhase(e.kind)) {
      uid = "lunation" + std::to_string(e.lunation) + "-" + EventKey(e.kind) + "-" + key;
      description = std::string(EventName(e.kind)) + " of lunation " + std::to_string(e.lunation) +
                    " at " + LocalText(clock, e.jd, false) + " in " + where + ".";
      ++n.phases;
    } else {
      uid = std::to_string(e.year) + "-" + EventKey(e.kind) + "-" + key;
      description =
          std::string(EventName(e.kind)) + " at " + LocalText(clock, e.jd, false) + " in " + where + ".";
      ++n.seasons;
    }
    std::string summary = EventName(e.kind);
    if (extras != nullptr && e.kind == AlmanacEventKind::FullMoon) {
      for (const CalendarExtras::FullMoon& f : extras->fullMoons) {
        // The same full moon (the sky events' phases are the almanac's).
        if (std::fabs(f.jd - e.jd) >= 1.0 / 86400.0) continue;
        if (f.supermoon) summary += " (supermoon)";
        char km[80];
        std::snprintf(km, sizeof km, " The Moon is %lld km from the Earth's centre%s.",
                      ShownDistanceKm(f.distanceKm, f.supermoon, f.micromoon),
                      f.supermoon   ? ": a supermoon"
                      : f.micromoon ? ": a micromoon"
                                    : "");
        description += km;
      }
    }
    Event(w, uid + "@quillet", stamp, e.jd, summary, description,
          IsPhase(e.kind) ? "Moon phase" : "Season");
  }
  if (extras != nullptr) {
    for (const CalendarExtras::Entry& x : extras->entries) {
      Event(w, x.uid + "-" + key + "@quillet", stamp, x.startJd, x.summary, x.description, x.category,
            x.endJd);
      ++n.sky;
    }
  }
  if (riseSet) {
    for (const AlmanacDay& d : ComputeAlmanacDays(clock, place, range.firstDate, range.days)) {
      char date[16];
      std::snprintf(date, sizeof date, "%04d%02d%02d", d.date.year, d.date.month, d.date.day);
      struct List {
        const std::vector<double>& times;
        AlmanacEventKind kind;
        const char* category;
      };
      const List lists[] = {
          {d.sun.horizon.rises, AlmanacEventKind::Sunrise, "Sun"},
          {d.sun.horizon.sets, AlmanacEventKind::Sunset, "Sun"},
          {d.moon.horizon.rises, AlmanacEventKind::Moonrise, "Moon"},
          {d.moon.horizon.sets, AlmanacEventKind::Moonset, "Moon"},
      };
      for (const List& l : lists)
        for (std::size_t i = 0; i < l.times.size(); ++i) {
          // A second rise of the same local date (polar Moon) gets its own UID.
          const std::string uid = std::string(date) + "-" + EventKey(l.kind) +
                                  (i > 0 ? "-" + std::to_string(i + 1) : std::string()) + "-" + key +
                                  "@quillet";
          const std::string description = std::string(EventName(l.kind)) + " at " +
                                          LocalText(clock, l.times[i], true) + " in " + where + ".";
          Event(w, uid, stamp, l.times[i], EventName(l.kind), description, l.category);
          ++n.riseSet;
        }
    }
  }
  w.Line("END:VCALENDAR");
  if (counts != nullptr) *counts = n;
  return w.out;
}

CalendarChoice DefaultCalendarChoice(const PlaceClock& clock, double fromJd) {
  CalendarChoice choice;
  choice.year = std::clamp(ReadClockAt(clock, fromJd).date.year, kCalendarFirstYear, kCalendarLastYear);
  return choice;
}

std::string WriteChosenCalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                                const CalendarChoice& choice, double fromJd, double stampJd,
                                std::string_view version) {
  const AlmanacRange range =
      choice.wholeYear ? YearRange(clock, std::clamp(choice.year, kCalendarFirstYear, kCalendarLastYear))
                       : TwelveMonthsRange(clock, ReadClockAt(clock, fromJd).date);
  return WriteCalendar(clock, place, range, choice.riseSet, false, stampJd, version);
}

CalendarExtras CalendarExtrasBetween(double fromJd, double toJd, const location::ObserverLocation& place,
                                     const PlaceClock& clock, bool apsides) {
  using Kind = SkyEntry::Kind;
  using ephemeris::Contact;
  CalendarExtras x;
  auto dateKey = [](double jd) {
    const std::string iso = IsoUniversalTime(jd);  // 2026-08-12T17:46:00Z
    return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
  };
  auto at = [&](const char* label, const Contact& c, const char* body) {
    char s[48];
    std::snprintf(s, sizeof s, " (%s %.0f deg)", body, std::round(c.altitude) + 0.0);
    std::string local = IsoLocalTime(clock, c.jdUT).substr(0, 19);  // 2026-08-12T19:15:22
    local[10] = ' ';
    return std::string(label) + " " + local + s;
  };
  for (const SkyEntry& e : SkyEventsBetween(fromJd, toJd, place)) {
    if (e.kind == Kind::Phase && e.index == 2 && e.distanceKm > 0.0)
      x.fullMoons.push_back({e.jd, e.distanceKm, e.supermoon, e.micromoon});
    if ((e.kind == Kind::Perigee || e.kind == Kind::Apogee) && apsides) {
      char d[32];
      std::snprintf(d, sizeof d, "%lld km", ShownDistanceKm(e.distanceKm, false, false));
      x.entries.push_back({dateKey(e.jd) + "-" + SkyEntryKey(e), SkyEntryName(e),
                           SkyEntryName(e) + " of the Moon at " + IsoLocalTime(clock, e.jd) + ": " + d +
                               " from the Earth's centre, in " + place.name + " (" + clock.zoneName +
                               ").",
                           "Moon distance", e.jd, e.jd});
    }
    if (e.lunar && e.lunar->seenHere) {
      const ephemeris::LunarEclipse& l = *e.lunar;
      std::string type = LunarEclipseTypeKey(l.type);
      type[0] = static_cast<char>(type[0] - 'a' + 'A');
      std::string d = type + " lunar eclipse, umbral magnitude ";
      char m[32];
      std::snprintf(m, sizeof m, "%.3f", l.umbralMagnitude);
      d += std::string(m) + ", in " + place.name + " (" + clock.zoneName +
           "), the Moon's altitude at each contact on the place's clock";
      d += "; " + at("P1", l.p1, "Moon");
      if (l.u1) d += "; " + at("U1", *l.u1, "Moon");
      if (l.u2) d += "; " + at("U2", *l.u2, "Moon");
      d += "; " + at("greatest", l.greatest, "Moon");
      if (l.u3) d += "; " + at("U3", *l.u3, "Moon");
      if (l.u4) d += "; " + at("U4", *l.u4, "Moon");
      d += "; " + at("P4", l.p4, "Moon");
      x.entries.push_back({dateKey(e.jd) + "-lunar-eclipse", type + " lunar eclipse", d, "Eclipse",
                           l.p1.jdUT, l.p4.jdUT});
    }
    if (e.solar && e.solar->here) {
      const ephemeris::LocalSolarEclipse& h = *e.solar->here;
      std::string type = SolarEclipseTypeKey(h.type);
      type[0] = static_cast<char>(type[0] - 'a' + 'A');
      char m[96];
      std::snprintf(m, sizeof m, ", magnitude %.3f, obscuration %.0f%%", h.magnitude,
                    h.obscuration * 100.0);
      std::string d = type + " solar eclipse here (" + SolarEclipseTypeKey(e.solar->type) +
                      " at greatest)" + m + ", in " + place.name + " (" + clock.zoneName +
                      "), the Sun's altitude at each on the place's clock";
      d += "; " + at("start", h.start, "Sun");
      if (h.centralStart)
        d += "; " + at(h.type == ephemeris::SolarEclipseType::Total ? "totality" : "annularity",
                       *h.centralStart, "Sun");
      d += "; " + at("maximum", h.maximum, "Sun");
      if (h.centralEnd) d += "; " + at("central phase ends", *h.centralEnd, "Sun");
      d += "; " + at("end", h.end, "Sun");
      x.entries.push_back({dateKey(e.jd) + "-solar-eclipse", type + " solar eclipse", d, "Eclipse",
                           h.start.jdUT, h.end.jdUT});
    }
  }
  return x;
}

std::string WriteCalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                          const AlmanacRange& range, bool riseSet, bool apsides, double stampJd,
                          std::string_view version, CalendarCounts* counts) {
  const CalendarExtras extras = CalendarExtrasBetween(range.fromJd, range.toJd, place, clock, apsides);
  return WriteICalendar(clock, place, range, riseSet, stampJd, version, counts, &extras);
}

}  // namespace report
