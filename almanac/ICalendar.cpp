#include "almanac/ICalendar.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "almanac/SkyEvents.h"
#include "almanac/SunHours.h"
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
  std::string trigger;  // every event's reminder, or "" for none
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
  if (!w.trigger.empty()) {
    w.Line("BEGIN:VALARM");
    w.Line("ACTION:DISPLAY");
    w.Line("DESCRIPTION:" + EscapeText(summary));
    w.Line("TRIGGER:" + w.trigger);
    w.Line("END:VALARM");
  }
  w.Line("END:VEVENT");
}

// "+6", "-4": a threshold in the descriptions.
std::string Degrees(double deg) {
  char text[16];
  std::snprintf(text, sizeof text, "%+.0f", deg);
  return text;
}

// Each day's golden and blue hours, start to end, and the dawns and dusks
// of the three twilights.
void SunHourEvents(Writer& w, const PlaceClock& clock, const location::ObserverLocation& place,
                   const AlmanacRange& range, const CalendarContent& content, const std::string& stamp,
                   const std::string& key, const std::string& where, CalendarCounts& n) {
  for (const SunHoursDay& d : ComputeSunHoursDays(clock, place, range.firstDate, range.days)) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", d.date.year, d.date.month, d.date.day);
    auto uid = [&](const char* name) { return std::string(date) + "-" + name + "-" + key + "@quillet"; };
    if (content.twilight) {
      struct Twilight {
        const ThresholdDay& day;
        const char* kind;  // "civil"
        const char* name;  // "Civil"
        double deg;
      };
      const Twilight twilights[] = {
          {d.astronomical, "astronomical", "Astronomical", kAstronomicalTwilightDeg},
          {d.nautical, "nautical", "Nautical", kNauticalTwilightDeg},
          {d.civil, "civil", "Civil", kCivilTwilightDeg},
      };
      // Dawns from the deepest up, then dusks from the shallowest down.
      for (int evening = 0; evening < 2; ++evening)
        for (int i = 0; i < 3; ++i) {
          const Twilight& t = twilights[evening ? 2 - i : i];
          const std::optional<double>& jd = evening ? t.day.evening : t.day.morning;
          if (!jd) continue;
          const std::string summary = std::string(t.name) + (evening ? " dusk" : " dawn");
          const std::string description = summary + " at " + LocalText(clock, *jd, true) + " in " +
                                          where + ": the Sun's centre at " + Degrees(t.deg) +
                                          " degrees, " + (evening ? "setting." : "rising.");
          Event(w, uid((std::string(t.kind) + (evening ? "-dusk" : "-dawn")).c_str()), stamp, *jd,
                summary, description, "Twilight");
          ++n.twilight;
        }
    }
    if (content.sunHours) {
      struct Hour {
        const std::optional<SunPeriod>& period;
        const char* key;      // "morning-blue-hour"
        const char* summary;  // "Morning blue hour"
        const char* category;
        double low, high;
      };
      const Hour hours[] = {
          {d.morningBlue, "morning-blue-hour", "Morning blue hour", "Blue hour", kBlueHourLowDeg,
           kBlueHourHighDeg},
          {d.morningGolden, "morning-golden-hour", "Morning golden hour", "Golden hour",
           kGoldenHourLowDeg, kGoldenHourHighDeg},
          {d.eveningGolden, "evening-golden-hour", "Evening golden hour", "Golden hour",
           kGoldenHourLowDeg, kGoldenHourHighDeg},
          {d.eveningBlue, "evening-blue-hour", "Evening blue hour", "Blue hour", kBlueHourLowDeg,
           kBlueHourHighDeg},
      };
      for (const Hour& h : hours) {
        if (!h.period) continue;
        const SunPeriod& p = *h.period;
        std::string description =
            std::string(h.summary) + " in " + where + ": from " + LocalText(clock, p.startJd, true) +
            (p.endJd ? " to " + LocalText(clock, *p.endJd, true)
                     : std::string(", lasting beyond the next day")) +
            "; the Sun's centre between " + Degrees(h.low) + " and " + Degrees(h.high) + " degrees.";
        Event(w, uid(h.key), stamp, p.startJd, h.summary, description, h.category,
              p.endJd.value_or(-1.0));
        ++n.sunHours;
      }
    }
  }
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

std::string AlarmTrigger(int minutes) {
  const int m = std::clamp(minutes, 1, kMaxAlarmMinutes);
  if (m % (24 * 60) == 0) return "-P" + std::to_string(m / (24 * 60)) + "D";
  if (m % 60 == 0) return "-PT" + std::to_string(m / 60) + "H";
  return "-PT" + std::to_string(m) + "M";
}

std::string WriteICalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                           const AlmanacRange& range, const CalendarContent& content, double stampJd,
                           std::string_view version, CalendarCounts* counts,
                           const CalendarExtras* extras) {
  CalendarCounts n;
  Writer w;
  if (content.alarmMinutes > 0) w.trigger = AlarmTrigger(content.alarmMinutes);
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
  if (content.riseSet) {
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
  if (content.sunHours || content.twilight)
    SunHourEvents(w, clock, place, range, content, stamp, key, where, n);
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
  CalendarContent content;
  content.riseSet = choice.riseSet;
  content.sunHours = choice.sunHours;
  content.twilight = choice.twilight;
  content.alarmMinutes = std::clamp(choice.alarmMinutes, 0, kMaxAlarmMinutes);
  return WriteCalendar(clock, place, range, content, stampJd, version);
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
                          const AlmanacRange& range, const CalendarContent& content, double stampJd,
                          std::string_view version, CalendarCounts* counts) {
  const CalendarExtras extras =
      CalendarExtrasBetween(range.fromJd, range.toJd, place, clock, content.apsides);
  return WriteICalendar(clock, place, range, content, stampJd, version, counts, &extras);
}

}  // namespace report
