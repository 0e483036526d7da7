#include "report/ICalendar.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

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
  static const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[12] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};
  const LocalReading r = ReadClockAt(clock, jd, round);
  char text[128];
  std::snprintf(text, sizeof text, "%d:%02d %s, %s %d %s %d", r.hour, r.minute,
                ZoneLabel(r.offset).c_str(), kDays[r.weekday], r.date.day,
                kMonths[r.date.month - 1], r.date.year);
  return text;
}

struct Writer {
  std::string out;
  void Line(std::string_view line) { out += FoldLine(line); }
};

void Event(Writer& w, std::string_view uid, std::string_view stamp, double jd,
           std::string_view summary, std::string_view description, std::string_view category,
           double endJd = -1.0) {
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
      description = std::string(EventName(e.kind)) + " at " + LocalText(clock, e.jd, false) + " in " +
                    where + ".";
      ++n.seasons;
    }
    std::string summary = EventName(e.kind);
    if (extras != nullptr && e.kind == AlmanacEventKind::FullMoon) {
      for (const CalendarExtras::FullMoon& f : extras->fullMoons) {
        if (std::fabs(f.jd - e.jd) >= 1.0) continue;
        if (f.supermoon) summary += " (supermoon)";
        char km[64];
        std::snprintf(km, sizeof km, " The Moon is %.0f km from the Earth's centre%s.", f.distanceKm,
                      f.supermoon ? ": a supermoon" : f.micromoon ? ": a micromoon" : "");
        description += km;
      }
    }
    Event(w, uid + "@quillet", stamp, e.jd, summary, description,
          IsPhase(e.kind) ? "Moon phase" : "Season");
  }
  if (extras != nullptr) {
    for (const CalendarExtras::Entry& x : extras->entries)
      Event(w, x.uid + "-" + key + "@quillet", stamp, x.startJd, x.summary, x.description, x.category,
            x.endJd);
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
                                  (i > 0 ? "-" + std::to_string(i + 1) : std::string()) + "-" +
                                  key + "@quillet";
          const std::string description =
              std::string(EventName(l.kind)) + " at " + LocalText(clock, l.times[i], true) + " in " +
              where + ".";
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
  return WriteICalendar(clock, place, range, choice.riseSet, stampJd, version);
}

}  // namespace report
