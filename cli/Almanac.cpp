#include "cli/Almanac.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "almanac/ICalendar.h"
#include "almanac/MonthDrawing.h"
#include "drawing/SvgWriter.h"
#include "cli/JsonReport.h"
#include "cli/MonthText.h"
#include "location/PlaceText.h"
#include "platform/WholeFile.h"
#include "report/Pass.h"
#include "report/SafeText.h"

namespace cli {
namespace {

using report::AlmanacDay;
using report::PlaceClock;

constexpr const char* kBelowAllDay = "-----";
constexpr const char* kAboveAllDay = "****";
constexpr const char* kNoEvent = "-";

const char* const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// Outside text for the terminal: the one safe-text path.
std::string Printable(std::string_view s) { return report::TerminalSafe(s); }

// Where the precise model's marks stop, for --next.
std::string ModelsPartText() {
  return "eclipses, supermoons and distances of full moons are given for the years " +
         std::to_string(report::kModelsAgreeFirstYear) + " to " +
         std::to_string(report::kModelsAgreeLastYear) +
         " only, where the two models' full moons agree within an hour";
}

std::string Paint(const std::string& text, platform::Rgb c, bool colour) {
  if (!colour || text.empty() || c == report::colour::kWhite) return text;
  return "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) +
         "m" + text + "\x1b[0m";
}

std::string Pad(const std::string& s, std::size_t width, bool right) {
  if (s.size() >= width) return s;
  return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// The characters (not bytes) of UTF-8 text.
std::size_t Columns(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
  return n;
}

// `text` as lines of at most kAlmanacColumns characters, broken at blanks
// (never inside a word), the lines after the first indented by `indent`
// blanks; each ends in a newline.
std::string Wrapped(const std::string& text, std::size_t indent = 2, std::size_t firstIndent = 0) {
  std::string out, line(firstIndent, ' ');
  bool empty = true;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!empty && Columns(line) + 1 + Columns(word) > kAlmanacColumns) {
      out += line + "\n";
      line.assign(indent, ' ');
      empty = true;
    }
    if (!word.empty()) {
      line += (empty ? "" : " ") + word;
      empty = false;
    }
    start = end + 1;
  }
  return out + line + "\n";
}

// "4:43": a rise or set to the nearest minute, as the report's rise and set
// rows; a phase or season event (`truncate`) to the second, then the
// seconds dropped, as the report's phase and season rows.
std::string ClockTime(const PlaceClock& clock, double jd, bool truncate = false) {
  const report::LocalReading r = report::ReadClockAt(clock, jd, !truncate);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", r.hour, r.minute);
  return text;
}

std::string DateText(const astro::CalendarDate& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%s-%02d-%02d", report::IsoYear(d.year).c_str(), d.month, d.day);
  return text;
}

// The first event of a list, "+" when there are more; or the marker.
std::string Cell(const PlaceClock& clock, const std::vector<double>& times, bool allAbove, bool allBelow,
                 bool& more) {
  if (times.empty()) return allAbove ? kAboveAllDay : allBelow ? kBelowAllDay : kNoEvent;
  if (times.size() > 1) more = true;
  return ClockTime(clock, times.front()) + (times.size() > 1 ? "+" : "");
}

std::string HoursMinutes(double days) {
  const long minutes = std::lround(days * 1440.0);
  char text[48];
  std::snprintf(text, sizeof text, "%ld:%02ld", minutes / 60, minutes % 60);
  return text;
}

std::string Percent(double fraction) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", fraction * 100.0);
  return text;
}

// The state of a body over the whole day: "above", "below", or "".
const char* AllDay(const astro::HorizonCrossings& c) {
  return c.AllAbove() ? "above" : c.AllBelow() ? "below" : "";
}

void TimesJson(JsonWriter& w, const PlaceClock& clock, const std::vector<double>& times) {
  w.BeginArray();
  for (double jd : times) {
    w.BeginObject();
    w.Key("local");
    w.String(report::IsoLocalTime(clock, jd));
    w.Key("ut");
    w.String(report::IsoUniversalTime(jd));
    w.Key("jd");
    w.Number(jd);
    w.EndObject();
  }
  w.EndArray();
}

// The sky events --days marks on their local dates: the eclipses seen from
// the place (at greatest, for the Sun the maximum here) and the supermoons.
struct DayMark {
  std::string name;  // "Lunar eclipse", "Solar eclipse", "Supermoon"
  double jd = 0.0;
  const SkyEntry* entry = nullptr;
};

std::vector<DayMark> MarksOf(const PlaceClock& clock, const AlmanacDay& d,
                             const std::vector<SkyEntry>* sky) {
  std::vector<DayMark> marks;
  if (sky == nullptr) return marks;
  for (const SkyEntry& e : *sky) {
    DayMark m;
    m.entry = &e;
    if (e.supermoon) {
      m.name = "Supermoon";
      m.jd = e.jd;
    } else if (e.lunar && e.lunar->seenHere) {
      m.name = "Lunar eclipse";
      m.jd = e.jd;
    } else if (e.solar && e.solar->here) {
      m.name = "Solar eclipse";
      m.jd = e.solar->here->maximum.jdUT;
    } else {
      continue;
    }
    const astro::CalendarDate date = report::ReadClockAt(clock, m.jd).date;
    if (date.year == d.date.year && date.month == d.date.month && date.day == d.date.day)
      marks.push_back(m);
  }
  return marks;
}

void EventJson(JsonWriter& w, const PlaceClock& clock, const report::AlmanacEvent& e) {
  w.Key("event");
  w.String(report::EventKey(e.kind));
  w.Key("name");
  w.String(report::EventName(e.kind));
  w.Key("local");
  w.String(report::IsoLocalTime(clock, e.jd));
  w.Key("ut");
  w.String(report::IsoUniversalTime(e.jd));
  w.Key("jd");
  w.Number(e.jd);
  if (report::IsPhase(e.kind)) {
    w.Key("lunation");
    w.Integer(e.lunation);
  }
  if (e.kind == report::AlmanacEventKind::FullMoon) {
    // The distance and the marks of the precise model's same full moon.
    if (const auto p = PreciseFullMoonNear(e.jd)) {
      w.Key("distanceKm");
      w.Integer(report::ShownDistanceKm(p->distanceKm, p->supermoon, p->micromoon));
      w.Key("supermoon");
      w.Bool(p->supermoon);
      w.Key("micromoon");
      w.Bool(p->micromoon);
    }
  }
}

std::string CsvTimes(const PlaceClock& clock, const std::vector<double>& times) {
  std::string out;
  for (double jd : times) out += (out.empty() ? "" : " ") + report::IsoLocalTime(clock, jd);
  return out;
}

// The day's abbreviations through the one safe path ("CET CEST" on a
// change day; "" when the zone file's are not the zone database's forms).
std::string ZoneField(const AlmanacDay& d) {
  const std::string start = report::ZoneAbbreviation(d.offsetAtStart.abbreviation);
  const std::string end = report::ZoneAbbreviation(d.offsetAtEnd.abbreviation);
  if (!d.OffsetChanges() || (start.empty() && end.empty())) return start;
  return start + " " + end;
}

// Through the one safe path of the files we write, then quoted as needed.
std::string CsvField(const std::string& text) {
  const std::string s = report::FileSafe(text);
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The Sun's crossings of one of the altitudes the Sun hours ask for (its
// centre at `deg`, geometric), from the date's search.
const astro::HorizonCrossings& SunAt(const AlmanacDay& d, double deg) {
  if (deg == report::kCivilTwilightDeg) return d.sun.twilight;
  for (std::size_t i = 0; i < std::size(report::kSunHoursAltitudesDeg); ++i)
    if (report::kSunHoursAltitudesDeg[i] == deg && i < d.sun.altitudes.size()) return d.sun.altitudes[i];
  static const astro::HorizonCrossings kNone;
  return kNone;
}

// The words of the whole day's marks, the same in every view, in the CSV
// and JSON flags' descriptions and in the README.
constexpr const char* kMidnightSun = "midnight sun";
constexpr const char* kPolarNight = "polar night";
constexpr const char* kTwilightAllNight = "twilight all night";
constexpr const char* kNoCivilTwilight = "no civil twilight";

bool TwilightAllNight(const AlmanacDay& d) {
  return SunAt(d, report::kAstronomicalTwilightDeg).AllAbove();
}
bool NoCivilTwilight(const AlmanacDay& d) { return d.sun.twilight.AllBelow(); }

// The strongest mark of the day: the midnight sun (the Sun never sets,
// so twilight all night too), twilight all night, no civil twilight (the
// polar night's deepest part), the polar night; "" for none.
std::string DayNote(const AlmanacDay& d, bool twilights) {
  if (d.sun.horizon.AllAbove()) return kMidnightSun;
  if (twilights && TwilightAllNight(d)) return kTwilightAllNight;
  if (twilights && NoCivilTwilight(d)) return kNoCivilTwilight;
  if (d.sun.horizon.AllBelow()) return kPolarNight;
  return "";
}

// The dates the clocks change, under a table.
std::string ChangeNotes(const PlaceClock& clock, const std::vector<const AlmanacDay*>& changes) {
  std::string out;
  for (const AlmanacDay* d : changes)
    out += Wrapped("* " + DateText(d->date) + ": the clocks change from " +
                   report::ZoneLabel(d->offsetAtStart) + " to " + report::ZoneLabel(d->offsetAtEnd) +
                   " at " + ClockTime(clock, d->changeJd, true));
  return out;
}

// "Sun 2026-06-21", "*" on a day the clocks change.
std::string DateCell(const AlmanacDay& d, std::vector<const AlmanacDay*>& changes) {
  std::string date = std::string(kWeekdays[d.weekday]) + " " + DateText(d.date);
  if (d.OffsetChanges()) {
    date += "*";
    changes.push_back(&d);
  }
  return date;
}

// An hour's start and end ("3:18-3:47"; "23:40-0:35" when it ends after
// midnight; "21:03-..." when it lasts past the next date), or the mark of
// its absence: the Sun above the band all day, below it, or none starting.
constexpr const char* kLastsOn = "...";
std::string HourCell(const PlaceClock& clock, const std::optional<report::SunPeriod>& p,
                     const astro::HorizonCrossings& low, const astro::HorizonCrossings& high) {
  if (!p) return high.AllAbove() ? kAboveAllDay : low.AllBelow() ? kBelowAllDay : kNoEvent;
  return ClockTime(clock, p->startJd) + "-" + (p->endJd ? ClockTime(clock, *p->endJd) : kLastsOn);
}

void PeriodJson(JsonWriter& w, const PlaceClock& clock, const char* key,
                const std::optional<report::SunPeriod>& p) {
  w.Key(key);
  if (!p) {
    w.Null();
    return;
  }
  auto time = [&](double jd) {
    w.BeginObject();
    w.Key("local");
    w.String(report::IsoLocalTime(clock, jd));
    w.Key("ut");
    w.String(report::IsoUniversalTime(jd));
    w.Key("jd");
    w.Number(jd);
    w.EndObject();
  };
  w.BeginObject();
  w.Key("start");
  time(p->startJd);
  w.Key("end");
  if (p->endJd) time(*p->endJd);
  else w.Null();
  w.EndObject();
}

}  // namespace

std::string AlmanacHeader(const location::ObserverLocation& place, const PlaceClock& clock,
                          const std::vector<AlmanacDay>& days) {
  std::vector<std::string> labels;
  auto note = [&](const platform::ZoneOffset& o) {
    const std::string l = report::ZoneLabel(o);
    for (const std::string& s : labels)
      if (s == l) return;
    labels.push_back(l);
  };
  for (const AlmanacDay& d : days) {
    note(d.offsetAtStart);
    note(d.offsetAtEnd);
  }
  std::string zones;
  for (const std::string& l : labels) zones += (zones.empty() ? "" : " / ") + l;
  return Wrapped(Printable(place.name) + ", " + location::FormatHemisphereAngle(place.latitude, true) +
                 " " + location::FormatHemisphereAngle(place.longitude, false)) +
         Wrapped("Clock: " + Printable(clock.zoneName) + ", " + Printable(zones) + " (" + clock.source +
                 "); every time below is on this clock");
}

std::string DaysText(const location::ObserverLocation& place, const PlaceClock& clock,
                     const std::vector<AlmanacDay>& days, bool colour,
                     const std::vector<SkyEntry>* sky) {
  using report::colour::kGreen;
  using report::colour::kOrange;
  using report::colour::kWhite;
  using report::colour::kYellow;
  std::string out = Paint(AlmanacHeader(place, clock, days), kGreen, colour) + "\n";
  // Within kAlmanacColumns: the date, seven times of six columns each (a
  // time with "+", six characters, pushes the rest of its line one column
  // on), the Moon at noon; the events of the date on the lines below.
  const std::size_t kDate = 15, kTime = 6, kEventIndent = kDate + 2;
  auto group = [](const std::string& label, std::size_t width) {
    const std::size_t dashes = width - 1 - label.size() - 2;
    return " " + std::string(dashes / 2, '-') + " " + label + " " +
           std::string(dashes - dashes / 2, '-');
  };
  auto cell = [&](const std::string& text) {
    return text.size() >= kTime ? " " + text : Pad(text, kTime, true);
  };
  out += std::string(kDate, ' ') + group("Sun", 5 * kTime) + group("Moon", 2 * kTime) + "\n";
  out += Pad("Date", kDate, false);
  for (const char* h : {"Rise", "Set", "Day", "Dawn", "Dusk", "Rise", "Set"}) out += Pad(h, kTime, true);
  out += " Moon at noon\n";
  bool more = false;
  std::vector<const AlmanacDay*> changes;
  for (const AlmanacDay& d : days) {
    std::string date = std::string(kWeekdays[d.weekday]) + " " + DateText(d.date);
    if (d.OffsetChanges()) {
      date += "*";
      changes.push_back(&d);
    }
    std::string sun =
        cell(
            Cell(clock, d.sun.horizon.rises, d.sun.horizon.AllAbove(), d.sun.horizon.AllBelow(), more)) +
        cell(Cell(clock, d.sun.horizon.sets, d.sun.horizon.AllAbove(), d.sun.horizon.AllBelow(), more)) +
        cell(HoursMinutes(d.sun.horizon.daysAbove)) +
        cell(Cell(clock, d.sun.twilight.rises, d.sun.twilight.AllAbove(), d.sun.twilight.AllBelow(),
                  more)) +
        cell(Cell(clock, d.sun.twilight.sets, d.sun.twilight.AllAbove(), d.sun.twilight.AllBelow(),
                  more));
    std::string moon = cell(Cell(clock, d.moon.horizon.rises, d.moon.horizon.AllAbove(),
                                 d.moon.horizon.AllBelow(), more)) +
                       cell(Cell(clock, d.moon.horizon.sets, d.moon.horizon.AllAbove(),
                                 d.moon.horizon.AllBelow(), more));
    const std::string phase = Pad(Percent(d.moonIlluminatedFraction), 4, true) + " " + d.moonPhaseName;
    std::string events;
    for (const report::AlmanacEvent& e : d.events)
      events += (events.empty() ? "" : ", ") + std::string(report::EventName(e.kind)) + " " +
                ClockTime(clock, e.jd, true);
    for (const DayMark& m : MarksOf(clock, d, sky)) {
      // The supermoon marks the date's full moon (its instant is the almanac's).
      if (m.name == "Supermoon") events += events.empty() ? "Supermoon" : " (supermoon)";
      else events += (events.empty() ? "" : ", ") + m.name + " " + ClockTime(clock, m.jd, true);
    }
    out += Pad(date, kDate, false) + Paint(sun, kOrange, colour) + Paint(moon, kWhite, colour) + " " +
           Paint(phase, kYellow, colour) + "\n";
    if (!events.empty()) {
      const std::string lines = Wrapped(events, kEventIndent, kEventIndent);
      out += colour ? Paint(lines.substr(0, lines.size() - 1), kYellow, colour) + "\n" : lines;
    }
  }
  out += "\n" + std::string(kBelowAllDay) + " below the horizon all day   " + kAboveAllDay +
         " above it all day   " + kNoEvent + " no event that day\n";
  out +=
      "Dawn and Dusk: civil twilight (the Sun's centre 6 degrees below the horizon);\n"
      "Day: time the Sun is up that date; Moon at noon: illuminated part and phase;\n"
      "under a date, indented: its phases, seasons and sky events seen here.\n";
  if (more) out += "+ more than one that day (all of them in --csv and --json)\n";
  if (sky != nullptr && !days.empty()) {
    if (const std::string note = report::ModelsPartNote(days.front().startJd, days.back().endJd);
        !note.empty())
      out += Wrapped(note + ".", 0);
  }
  for (const AlmanacDay* d : changes)
    out += Wrapped("* " + DateText(d->date) + ": the clocks change from " +
                   report::ZoneLabel(d->offsetAtStart) + " to " + report::ZoneLabel(d->offsetAtEnd) +
                   " at " + ClockTime(clock, d->changeJd, true));
  return out;
}

std::string TwilightText(const location::ObserverLocation& place, const PlaceClock& clock,
                         const std::vector<AlmanacDay>& days, bool colour) {
  using report::colour::kGreen;
  using report::colour::kOrange;
  using report::colour::kWhite;
  std::string out = Paint(AlmanacHeader(place, clock, days), kGreen, colour) + "\n";
  // The date, six times of six columns, the hours of dark, the day's mark:
  // within kAlmanacColumns with room for a time's "+".
  const std::size_t kDate = 15, kTime = 6;
  auto group = [](const std::string& label, std::size_t width) {
    const std::size_t dashes = width - 1 - label.size() - 2;
    return " " + std::string(dashes / 2, '-') + " " + label + " " +
           std::string(dashes - dashes / 2, '-');
  };
  auto cell = [&](const std::string& text) {
    return text.size() >= kTime ? " " + text : Pad(text, kTime, true);
  };
  out += std::string(kDate, ' ') + group("Dawn", 3 * kTime) + group("Dusk", 3 * kTime) + "\n";
  out += Pad("Date", kDate, false);
  for (const char* h : {"Astro", "Naut", "Civil", "Civil", "Naut", "Astro", "Dark"})
    out += Pad(h, kTime, true);
  out += "\n";
  bool more = false;
  std::vector<const AlmanacDay*> changes;
  const double thresholds[] = {report::kAstronomicalTwilightDeg, report::kNauticalTwilightDeg,
                               report::kCivilTwilightDeg};
  for (const AlmanacDay& d : days) {
    std::string dawn, dusk;
    for (const double deg : thresholds) {
      const astro::HorizonCrossings& c = SunAt(d, deg);
      dawn += cell(Cell(clock, c.rises, c.AllAbove(), c.AllBelow(), more));
    }
    for (auto it = std::rbegin(thresholds); it != std::rend(thresholds); ++it) {
      const astro::HorizonCrossings& c = SunAt(d, *it);
      dusk += cell(Cell(clock, c.sets, c.AllAbove(), c.AllBelow(), more));
    }
    const astro::HorizonCrossings& astronomical = SunAt(d, report::kAstronomicalTwilightDeg);
    const std::string dark = cell(HoursMinutes((d.endJd - d.startJd) - astronomical.daysAbove));
    const std::string note = DayNote(d, true);
    out += Pad(DateCell(d, changes), kDate, false) + Paint(dawn + dusk, kOrange, colour) +
           Paint(dark, kWhite, colour) + (note.empty() ? "" : " " + note) + "\n";
  }
  out += "\n" + std::string(kBelowAllDay) + " below the altitude all day   " + kAboveAllDay +
         " above it all day   " + kNoEvent + " none that day\n";
  out += Wrapped(
      "Astro, Naut, Civil: the Sun's centre at -18, -12 and -6 degrees (geometric, no "
      "refraction), rising at dawn and setting at dusk, each on the date it falls on (a dusk "
      "after midnight too); Dark: time below -18 that date. " +
          std::string(kTwilightAllNight) + ": never below -18 (" + kAboveAllDay + " under Astro); " +
          kNoCivilTwilight + ": below -6 all day; " + kMidnightSun + " and " + kPolarNight +
          ": the Sun above or below the horizon all day.",
      0);
  if (more) out += "+ more than one that day (all of them in --csv and --json)\n";
  return out + ChangeNotes(clock, changes);
}

std::string SunHoursText(const location::ObserverLocation& place, const PlaceClock& clock,
                         const std::vector<AlmanacDay>& days, bool colour) {
  using report::colour::kGreen;
  using report::colour::kWhite;
  using report::colour::kYellow;
  std::string out = Paint(AlmanacHeader(place, clock, days), kGreen, colour) + "\n";
  // The date, four hours of twelve columns ("23:59-23:59" and a blank),
  // the day's mark.
  const std::size_t kDate = 15, kHour = 12;
  auto group = [](const std::string& label, std::size_t width) {
    const std::size_t dashes = width - 1 - label.size() - 2;
    return " " + std::string(dashes / 2, '-') + " " + label + " " +
           std::string(dashes - dashes / 2, '-');
  };
  out += std::string(kDate, ' ') + group("Morning", 2 * kHour) + group("Evening", 2 * kHour) + "\n";
  std::string heads = Pad("Date", kDate, false);
  for (const char* h : {"Blue", "Golden", "Golden", "Blue"}) heads += " " + Pad(h, kHour - 1, false);
  while (heads.back() == ' ') heads.pop_back();
  out += heads + "\n";
  std::vector<const AlmanacDay*> changes;
  bool lastsOn = false;
  for (const AlmanacDay& d : days) {
    const report::SunHoursDay h = d.sunHours.value_or(report::SunHoursDay{});
    const astro::HorizonCrossings& minus8 = SunAt(d, report::kBlueHourLowDeg);
    const astro::HorizonCrossings& minus4 = SunAt(d, report::kBlueHourHighDeg);
    const astro::HorizonCrossings& plus6 = SunAt(d, report::kGoldenHourHighDeg);
    auto cell = [&](const std::optional<report::SunPeriod>& p, bool blue) {
      const std::string text = HourCell(clock, p, blue ? minus8 : minus4, blue ? minus4 : plus6);
      lastsOn = lastsOn || (p && !p->endJd);
      return Paint(" " + Pad(text, kHour - 1, false), blue ? kWhite : kYellow, colour);
    };
    const std::string note = DayNote(d, false);
    std::string line = Pad(DateCell(d, changes), kDate, false) + cell(h.morningBlue, true) +
                       cell(h.morningGolden, false) + cell(h.eveningGolden, false) +
                       cell(h.eveningBlue, true);
    if (!note.empty()) line += note;
    // No blanks left at the line's end.
    while (!colour && !line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  out += "\n" + std::string(kBelowAllDay) + " the Sun below the band all day   " + kAboveAllDay +
         " above it   " + kNoEvent + " none starts that day\n";
  out += Wrapped(
      "Blue: the Sun's centre between -8 and -4 degrees, Golden: between -4 and +6 (geometric, "
      "no refraction); each from start to end, an hour that ends after midnight belonging to the "
      "date it starts on (\"23:40-0:35\"). " +
          std::string(kMidnightSun) + " and " + kPolarNight +
          ": the Sun above or below the horizon all day.",
      0);
  if (lastsOn) out += std::string(kLastsOn) + " it lasts past the next date\n";
  return out + ChangeNotes(clock, changes);
}

std::string DaysCsv(const PlaceClock& clock, const std::vector<AlmanacDay>& days,
                    const std::vector<SkyEntry>* sky) {
  std::string out =
      "date,weekday,utc_offset,zone,sunrise,sunset,sun_all_day,day_length_hours,civil_dawn,"
      "civil_dusk,twilight_all_day,moonrise,moonset,moon_all_day,moon_illuminated_percent,"
      "moon_phase,events,event_times,nautical_dawn,nautical_dusk,nautical_all_day,"
      "astronomical_dawn,astronomical_dusk,astronomical_all_day,twilight_all_night,"
      "no_civil_twilight,morning_blue_start,morning_blue_end,morning_golden_start,"
      "morning_golden_end,evening_golden_start,evening_golden_end,evening_blue_start,"
      "evening_blue_end\r\n";
  for (const AlmanacDay& d : days) {
    std::string names, times;
    for (const report::AlmanacEvent& e : d.events) {
      names += (names.empty() ? "" : ";") + std::string(report::EventName(e.kind));
      times += (times.empty() ? "" : ";") + report::IsoLocalTime(clock, e.jd);
    }
    for (const DayMark& m : MarksOf(clock, d, sky)) {
      names += (names.empty() ? "" : ";") + m.name;
      times += (times.empty() ? "" : ";") + report::IsoLocalTime(clock, m.jd);
    }
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%.4f", d.sun.horizon.daysAbove * 24.0);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.1f", d.moonIlluminatedFraction * 100.0);
    std::vector<std::string> fields = {DateText(d.date),
                                       kWeekdayNames[d.weekday],
                                       report::IsoOffset(d.offsetAtStart.utcOffsetSeconds) +
                                           (d.OffsetChanges()
                                                ? " " + report::IsoOffset(d.offsetAtEnd.utcOffsetSeconds)
                                                : ""),
                                       ZoneField(d),
                                       CsvTimes(clock, d.sun.horizon.rises),
                                       CsvTimes(clock, d.sun.horizon.sets),
                                       AllDay(d.sun.horizon),
                                       numbers,
                                       CsvTimes(clock, d.sun.twilight.rises),
                                       CsvTimes(clock, d.sun.twilight.sets),
                                       AllDay(d.sun.twilight),
                                       CsvTimes(clock, d.moon.horizon.rises),
                                       CsvTimes(clock, d.moon.horizon.sets),
                                       AllDay(d.moon.horizon),
                                       percent,
                                       d.moonPhaseName,
                                       names,
                                       times};
    // The Sun hours' fields, empty for days computed without them.
    if (d.sunHours) {
      const astro::HorizonCrossings& nautical = SunAt(d, report::kNauticalTwilightDeg);
      const astro::HorizonCrossings& astronomical = SunAt(d, report::kAstronomicalTwilightDeg);
      fields.insert(fields.end(),
                    {CsvTimes(clock, nautical.rises), CsvTimes(clock, nautical.sets), AllDay(nautical),
                     CsvTimes(clock, astronomical.rises), CsvTimes(clock, astronomical.sets),
                     AllDay(astronomical), TwilightAllNight(d) ? "true" : "false",
                     NoCivilTwilight(d) ? "true" : "false"});
      const report::SunHoursDay& h = *d.sunHours;
      for (const auto* p : {&h.morningBlue, &h.morningGolden, &h.eveningGolden, &h.eveningBlue}) {
        fields.push_back(*p ? report::IsoLocalTime(clock, (*p)->startJd) : "");
        fields.push_back(*p && (*p)->endJd ? report::IsoLocalTime(clock, *(*p)->endJd) : "");
      }
    } else {
      fields.resize(fields.size() + 16);
    }
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + CsvField(fields[i]);
    out += line + "\r\n";
  }
  return out;
}

std::string DaysJson(const location::ObserverLocation& place, const PlaceClock& clock,
                     const std::vector<AlmanacDay>& days, const std::vector<SkyEntry>* sky) {
  JsonWriter w;
  auto allDay = [&](const astro::HorizonCrossings& c, const char* key = "allDay") {
    w.Key(key);
    w.String(AllDay(c));
  };
  w.BeginObject();
  w.Key("version");
  w.Integer(kAlmanacJsonVersion);
  w.Key("place");
  w.String(place.name);
  w.Key("zoneName");
  w.String(clock.zoneName);
  w.Key("days");
  w.BeginArray();
  for (const AlmanacDay& d : days) {
    w.BeginObject();
    w.Key("date");
    w.String(DateText(d.date));
    w.Key("weekday");
    w.String(kWeekdayNames[d.weekday]);
    w.Key("start");
    w.String(report::IsoLocalTime(clock, d.startJd));
    w.Key("startUt");
    w.String(report::IsoUniversalTime(d.startJd));
    w.Key("hours");
    w.Number((d.endJd - d.startJd) * 24.0);
    w.Key("utcOffset");
    w.String(report::IsoOffset(d.offsetAtStart.utcOffsetSeconds));
    w.Key("zone");
    w.String(report::ZoneAbbreviation(d.offsetAtStart.abbreviation));
    w.Key("offsetChange");
    if (d.OffsetChanges()) {
      w.BeginObject();
      w.Key("at");
      w.String(report::IsoLocalTime(clock, d.changeJd));
      w.Key("ut");
      w.String(report::IsoUniversalTime(d.changeJd));
      w.Key("utcOffset");
      w.String(report::IsoOffset(d.offsetAtEnd.utcOffsetSeconds));
      w.Key("zone");
      w.String(report::ZoneAbbreviation(d.offsetAtEnd.abbreviation));
      w.EndObject();
    } else {
      w.Bool(false);
    }
    w.Key("sun");
    w.BeginObject();
    w.Key("rises");
    TimesJson(w, clock, d.sun.horizon.rises);
    w.Key("sets");
    TimesJson(w, clock, d.sun.horizon.sets);
    allDay(d.sun.horizon);
    w.Key("dayLengthHours");
    w.Number(d.sun.horizon.daysAbove * 24.0);
    w.Key("civilDawn");
    TimesJson(w, clock, d.sun.twilight.rises);
    w.Key("civilDusk");
    TimesJson(w, clock, d.sun.twilight.sets);
    allDay(d.sun.twilight, "twilightAllDay");
    w.Key("transits");
    TimesJson(w, clock, d.sun.transits);
    // The Sun hours' fields, for days computed with them (as --days --json
    // computes every day).
    if (d.sunHours) {
      const astro::HorizonCrossings& nautical = SunAt(d, report::kNauticalTwilightDeg);
      const astro::HorizonCrossings& astronomical = SunAt(d, report::kAstronomicalTwilightDeg);
      w.Key("nauticalDawn");
      TimesJson(w, clock, nautical.rises);
      w.Key("nauticalDusk");
      TimesJson(w, clock, nautical.sets);
      allDay(nautical, "nauticalAllDay");
      w.Key("astronomicalDawn");
      TimesJson(w, clock, astronomical.rises);
      w.Key("astronomicalDusk");
      TimesJson(w, clock, astronomical.sets);
      allDay(astronomical, "astronomicalAllDay");
      w.Key("midnightSun");
      w.Bool(d.sun.horizon.AllAbove());
      w.Key("polarNight");
      w.Bool(d.sun.horizon.AllBelow());
      w.Key("twilightAllNight");
      w.Bool(TwilightAllNight(d));
      w.Key("noCivilTwilight");
      w.Bool(NoCivilTwilight(d));
      const report::SunHoursDay& h = *d.sunHours;
      PeriodJson(w, clock, "morningBlueHour", h.morningBlue);
      PeriodJson(w, clock, "morningGoldenHour", h.morningGolden);
      PeriodJson(w, clock, "eveningGoldenHour", h.eveningGolden);
      PeriodJson(w, clock, "eveningBlueHour", h.eveningBlue);
    }
    w.EndObject();
    w.Key("moon");
    w.BeginObject();
    w.Key("rises");
    TimesJson(w, clock, d.moon.horizon.rises);
    w.Key("sets");
    TimesJson(w, clock, d.moon.horizon.sets);
    allDay(d.moon.horizon);
    w.Key("transits");
    TimesJson(w, clock, d.moon.transits);
    w.Key("illuminatedPercentAtNoon");
    w.Number(d.moonIlluminatedFraction * 100.0);
    w.Key("ageDaysAtNoon");
    w.Integer(d.moonAgeDays);
    w.Key("phaseAtNoon");
    w.String(d.moonPhaseName);
    w.EndObject();
    w.Key("events");
    w.BeginArray();
    for (const report::AlmanacEvent& e : d.events) {
      w.BeginObject();
      EventJson(w, clock, e);
      w.EndObject();
    }
    w.EndArray();
    w.Key("skyEvents");
    w.BeginArray();
    for (const DayMark& m : MarksOf(clock, d, sky)) {
      w.BeginObject();
      SkyEntryJson(w, clock, *m.entry, std::nullopt);
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return w.str() + "\n";
}

std::vector<report::AlmanacEventKind> KindsOfNextName(const std::string& n) {
  using K = report::AlmanacEventKind;
  if (n == "new") return {K::NewMoon};
  if (n == "first-quarter") return {K::FirstQuarter};
  if (n == "full") return {K::FullMoon};
  if (n == "last-quarter") return {K::LastQuarter};
  if (n == "phase") return {K::NewMoon, K::FirstQuarter, K::FullMoon, K::LastQuarter};
  if (n == "equinox") return {K::MarchEquinox, K::SeptemberEquinox};
  if (n == "solstice") return {K::JuneSolstice, K::DecemberSolstice};
  if (n == "season") return {K::MarchEquinox, K::JuneSolstice, K::SeptemberEquinox, K::DecemberSolstice};
  if (n == "moonrise") return {K::Moonrise};
  if (n == "moonset") return {K::Moonset};
  if (n == "sunrise") return {K::Sunrise};
  if (n == "sunset") return {K::Sunset};
  return {};
}

std::optional<report::SunHoursEventKind> SunHoursKindOfNextName(const std::string& name) {
  using K = report::SunHoursEventKind;
  for (K k : {K::CivilDawn, K::CivilDusk, K::NauticalDawn, K::NauticalDusk, K::AstronomicalDawn,
              K::AstronomicalDusk, K::GoldenHour, K::BlueHour})
    if (name == report::SunHoursEventKey(k)) return k;
  return std::nullopt;
}

NextAnswer FindNext(const std::string& name, double afterJd, const PlaceClock& clock,
                    const location::ObserverLocation& place) {
  NextAnswer a;
  a.asked = name;
  if (const auto kind = SunHoursKindOfNextName(name)) {
    a.sunHours = true;
    a.sunHoursEvent = report::NextSunHoursEvent(*kind, afterJd, clock, place, kNextSunHoursDays);
    return a;
  }
  if (IsSkyEventName(name)) {
    a.sky = true;
    a.skyEvent = NextSkyEvent(name, afterJd, place);
    return a;
  }
  for (report::AlmanacEventKind k : KindsOfNextName(name)) {
    const std::optional<report::AlmanacEvent> e = report::NextEvent(k, afterJd, clock, place);
    if (e && (!a.event || e->jd < a.event->jd)) a.event = e;
  }
  return a;
}

std::string NextText(const location::ObserverLocation& place, const PlaceClock& clock, double afterJd,
                     const std::vector<NextAnswer>& answers) {
  const report::LocalReading now = report::ReadClockAt(clock, afterJd);
  std::string out = Printable(place.name) + ", " +
                    location::FormatHemisphereAngle(place.latitude, true) + " " +
                    location::FormatHemisphereAngle(place.longitude, false) + "; zone " +
                    Printable(clock.zoneName) + "\n";
  char line[256];
  std::snprintf(line, sizeof line, "After %s %02d:%02d %s (%s UT):\n", DateText(now.date).c_str(),
                now.hour, now.minute, report::ZoneLabel(now.offset).c_str(),
                report::IsoUniversalTime(afterJd).c_str());
  out += line;
  for (const NextAnswer& a : answers) {
    if (a.sky) {
      if (!a.skyEvent) {
        const bool apsis = a.asked == "perigee" || a.asked == "apogee";
        out += "  next " + a.asked + ": none " +
               (apsis ? std::string("within 200 years") : "found: " + ModelsPartText()) + "\n";
        continue;
      }
      // As the other events (to the minute; a supermoon's full moon as the
      // rows show it, the seconds dropped), then the details.
      const SkyEntry& e = *a.skyEvent;
      const report::LocalReading r = report::ShownReading(clock, e);
      const report::LocalReading u =
          report::ShownReading(PlaceClock{"UTC", "", "UTC0", platform::ZoneHistory()}, e);
      std::snprintf(line, sizeof line, "  %-18s %s %s %2d:%02d %s; %s %2d:%02d UT; in %s",
                    SkyEntryName(e).c_str(), kWeekdays[r.weekday], DateText(r.date).c_str(), r.hour,
                    r.minute, report::ZoneLabel(r.offset).c_str(), DateText(u.date).c_str(), u.hour,
                    u.minute,
                    report::DurationText(report::JulianToUnixSeconds(e.jd) -
                                         report::JulianToUnixSeconds(afterJd))
                        .c_str());
      out += line + std::string("; ") + SkyEntryDetails(clock, e) + "\n";
      continue;
    }
    if (a.sunHours) {
      if (!a.sunHoursEvent) {
        out += "  next " + a.asked + ": none within " + std::to_string(kNextSunHoursDays) +
               " days (the Sun does not cross that altitude here in that time)\n";
        continue;
      }
      // To the nearest minute, as the rises and sets; an hour with its end.
      const report::SunHoursEvent& e = *a.sunHoursEvent;
      const report::LocalReading r = report::ReadClockAt(clock, e.jd, true);
      const report::LocalReading u =
          report::ReadClockAt(PlaceClock{"UTC", "", "UTC0", platform::ZoneHistory()}, e.jd, true);
      std::snprintf(line, sizeof line, "  %-18s %s %s %2d:%02d %s; %s %2d:%02d UT; in %s",
                    report::SunHoursEventName(e).c_str(), kWeekdays[r.weekday], DateText(r.date).c_str(),
                    r.hour, r.minute, report::ZoneLabel(r.offset).c_str(), DateText(u.date).c_str(),
                    u.hour, u.minute,
                    report::DurationText(report::JulianToUnixSeconds(e.jd) -
                                         report::JulianToUnixSeconds(afterJd))
                        .c_str());
      std::string end;
      if (e.kind == report::SunHoursEventKind::GoldenHour ||
          e.kind == report::SunHoursEventKind::BlueHour) {
        if (e.endJd) {
          const report::LocalReading x = report::ReadClockAt(clock, *e.endJd, true);
          char until[96];
          std::snprintf(until, sizeof until, "; until %s%d:%02d %s (%s)",
                        x.date.day != r.date.day ? (DateText(x.date) + " ").c_str() : "", x.hour,
                        x.minute, report::ZoneLabel(x.offset).c_str(),
                        report::DurationText(report::JulianToUnixSeconds(*e.endJd) -
                                             report::JulianToUnixSeconds(e.jd))
                            .c_str());
          end = until;
        } else {
          end = "; lasting past the next day";
        }
      }
      out += line + end + "\n";
      continue;
    }
    if (!a.event) {
      out += "  next " + a.asked + ": none within " +
             (a.asked.find("rise") != std::string::npos || a.asked.find("set") != std::string::npos
                  ? std::string("400 days")
                  : std::string("the search")) +
             "\n";
      continue;
    }
    const report::AlmanacEvent& e = *a.event;
    std::string distance;
    if (e.kind == report::AlmanacEventKind::FullMoon) {
      if (const auto p = PreciseFullMoonNear(e.jd)) {
        distance = "; " +
                   std::to_string(report::ShownDistanceKm(p->distanceKm, p->supermoon, p->micromoon)) +
                   " km" +
                   (p->supermoon   ? ", supermoon"
                    : p->micromoon ? ", micromoon"
                                   : "");
      } else {
        distance = "; no distance (" + ModelsPartText() + ")";
      }
    }
    // Rises and sets to the nearest minute, phases and seasons as the report
    // shows them (the seconds dropped).
    const bool round = !report::IsPhase(e.kind) && !report::IsSeason(e.kind);
    const report::LocalReading r = report::ReadClockAt(clock, e.jd, round);
    const report::LocalReading u =
        report::ReadClockAt(PlaceClock{"UTC", "", "UTC0", platform::ZoneHistory()}, e.jd, round);
    std::snprintf(line, sizeof line, "  %-18s %s %s %2d:%02d %s; %s %2d:%02d UT; in %s",
                  report::EventName(e.kind), kWeekdays[r.weekday], DateText(r.date).c_str(), r.hour,
                  r.minute, report::ZoneLabel(r.offset).c_str(), DateText(u.date).c_str(), u.hour,
                  u.minute,
                  report::DurationText(report::JulianToUnixSeconds(e.jd) -
                                       report::JulianToUnixSeconds(afterJd))
                      .c_str());
    out += line + distance + "\n";
  }
  return out;
}

std::string NextJson(const location::ObserverLocation& place, const PlaceClock& clock, double afterJd,
                     const std::vector<NextAnswer>& answers) {
  JsonWriter w;
  w.BeginObject();
  w.Key("version");
  w.Integer(kAlmanacJsonVersion);
  w.Key("place");
  w.String(place.name);  // the writer makes it valid UTF-8
  w.Key("zoneName");
  w.String(clock.zoneName);
  w.Key("after");
  w.String(report::IsoLocalTime(clock, afterJd));
  w.Key("afterUt");
  w.String(report::IsoUniversalTime(afterJd));
  w.Key("next");
  w.BeginArray();
  for (const NextAnswer& a : answers) {
    w.BeginObject();
    w.Key("asked");
    w.String(a.asked);
    if (a.sunHours && a.sunHoursEvent) {
      const report::SunHoursEvent& e = *a.sunHoursEvent;
      const bool hour = e.kind == report::SunHoursEventKind::GoldenHour ||
                        e.kind == report::SunHoursEventKind::BlueHour;
      w.Key("event");
      w.String(hour ? std::string(e.morning ? "morning-" : "evening-") + report::SunHoursEventKey(e.kind)
                    : std::string(report::SunHoursEventKey(e.kind)));
      w.Key("name");
      w.String(report::SunHoursEventName(e));
      w.Key("local");
      w.String(report::IsoLocalTime(clock, e.jd));
      w.Key("ut");
      w.String(report::IsoUniversalTime(e.jd));
      w.Key("jd");
      w.Number(e.jd);
      const report::LocalReading r = report::ReadClockAt(clock, e.jd);
      w.Key("utcOffset");
      w.String(report::IsoOffset(r.offset.utcOffsetSeconds));
      w.Key("zone");
      w.String(report::ZoneAbbreviation(r.offset.abbreviation));
      const std::int64_t inSeconds =
          report::JulianToUnixSeconds(e.jd) - report::JulianToUnixSeconds(afterJd);
      w.Key("inSeconds");
      w.Integer(inSeconds);
      w.Key("in");
      w.String(report::DurationText(inSeconds));
      if (hour) {
        w.Key("end");
        if (e.endJd) {
          w.BeginObject();
          w.Key("local");
          w.String(report::IsoLocalTime(clock, *e.endJd));
          w.Key("ut");
          w.String(report::IsoUniversalTime(*e.endJd));
          w.Key("jd");
          w.Number(*e.endJd);
          w.Key("durationSeconds");
          w.Integer(report::JulianToUnixSeconds(*e.endJd) - report::JulianToUnixSeconds(e.jd));
          w.EndObject();
        } else {
          w.Null();
        }
      }
    } else if (a.sunHours) {
      w.Key("event");
      w.String("");
    } else if (a.sky && a.skyEvent) {
      SkyEntryJson(w, clock, *a.skyEvent, afterJd);
    } else if (a.sky) {
      w.Key("event");
      w.String("");
    } else if (a.event) {
      EventJson(w, clock, *a.event);
      const report::LocalReading r = report::ReadClockAt(clock, a.event->jd);
      w.Key("utcOffset");
      w.String(report::IsoOffset(r.offset.utcOffsetSeconds));
      w.Key("zone");
      w.String(report::ZoneAbbreviation(r.offset.abbreviation));
      const std::int64_t inSeconds =
          report::JulianToUnixSeconds(a.event->jd) - report::JulianToUnixSeconds(afterJd);
      w.Key("inSeconds");
      w.Integer(inSeconds);
      w.Key("in");
      w.String(report::DurationText(inSeconds));
    } else {
      w.Key("event");
      w.String("");
    }
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return w.str() + "\n";
}

int RunAlmanac(const Options& o, const location::ObserverLocation& place, const PlaceClock& clock,
               double nowJd, double stampJd, bool colour, std::string_view version) {
  astro::CalendarDate from = report::ReadClockAt(clock, nowJd).date;
  if (o.from && o.from->kind == FromDate::Kind::Tomorrow) from = report::NextDate(from);
  if (o.from && o.from->kind == FromDate::Kind::Date) from = o.from->date;
  std::string out;
  if (o.month) {
    const report::LocalReading now = report::ReadClockAt(clock, nowJd);
    const int year = o.month->current ? now.date.year : o.month->year;
    const int month = o.month->current ? now.date.month : o.month->month;
    const report::MoonMonth m = report::BuildMoonMonth(clock, place, year, month,
                                                       o.weekStart.value_or(report::WeekStart::Monday),
                                                       nowJd);
    const bool ascii = o.ascii || !LocaleTakesUnicode(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                                                      std::getenv("LANG"));
    out = o.json ? MonthJson(m, clock) : MonthText(m, colour, ascii);
  } else if (o.yearCalendar) {
    const std::vector<report::MoonMonth> months = report::BuildMoonYear(clock, place, *o.yearCalendar);
    out = report::drawing::WriteSvg(
        report::drawing::DrawYearPoster(months, o.paper.value_or(report::drawing::Paper::A4),
                                        report::drawing::PrintPalette()));
  } else if (o.ics) {
    report::AlmanacRange range;
    if (o.year) range = report::YearRange(clock, *o.year);
    else if (o.days) range = report::DaysRange(clock, from, *o.days);
    else range = report::TwelveMonthsRange(clock, from);
    // iCalendar writes the year of a UTC instant in four digits.
    const int first = astro::JulianToCalendar(range.fromJd).year;
    const int last = astro::JulianToCalendar(range.toJd - 1.0 / 86400.0).year;
    if (first < 1 || last > 9999) {
      if (o.year) {
        // The local year reaches into the universal year 0 or 10000: the
        // years --year takes with --ics at this place.
        const int lowest = astro::JulianToCalendar(report::YearRange(clock, 1).fromJd).year < 1 ? 2 : 1;
        const int highest =
            astro::JulianToCalendar(report::YearRange(clock, 9999).toJd - 1.0 / 86400.0).year > 9999
                ? 9998
                : 9999;
        std::fprintf(
            stderr,
            "quillet-report: --year %d: with --ics the year takes %d to %d on this place's clock "
            "(a calendar's instants are universal times of the years 1 to 9999, and this local "
            "year %s)\n",
            *o.year, lowest, highest,
            first < 1 ? "begins in the universal year 0" : "ends in the universal year 10000");
      } else {
        std::fprintf(stderr, "quillet-report: a calendar covers the universal years 1 to 9999 only\n");
      }
      return 2;
    }
    report::CalendarCounts counts;
    report::CalendarContent content;
    content.riseSet = o.riseSet;
    content.apsides = o.apsides;
    content.sunHours = o.sunHours;
    content.twilight = o.twilight;
    content.alarmMinutes = o.alarmMinutes;
    out = report::WriteCalendar(clock, place, range, content, stampJd, version, &counts);
    // A calendar needs at least one component: an empty range is refused,
    // not written as a file calendar programs reject.
    if (counts.phases + counts.seasons + counts.riseSet + counts.sky + counts.sunHours +
            counts.twilight ==
        0) {
      std::fprintf(stderr,
                   "quillet-report: no %s falls in this range (%d day%s), and a calendar needs "
                   "at least one event; nothing written\n",
                   o.riseSet || o.sunHours || o.twilight ? "event" : "phase, equinox or solstice",
                   range.days, range.days == 1 ? "" : "s");
      return 1;
    }
  } else if (o.events) {
    report::AlmanacRange range;
    if (o.year) range = report::YearRange(clock, *o.year);
    else if (o.days) range = report::DaysRange(clock, from, *o.days);
    else range = report::TwelveMonthsRange(clock, from);
    const std::vector<SkyEntry> events =
        SkyEventsBetween(range.fromJd, range.toJd, place,
                         o.precisePhases ? report::SkyPhases::Precise : report::SkyPhases::Almanac);
    out = o.json  ? EventsJson(place, clock, range.fromJd, range.toJd, events)
          : o.csv ? EventsCsv(clock, events)
                  : EventsText(place, clock, range.fromJd, range.toJd, events, o.precisePhases);
  } else if (o.days) {
    // The default table shows none of the Sun hours: they are searched for
    // the other views, CSV and JSON.
    const bool sunHours = o.csv || o.json || o.twilight || o.sunHours;
    const std::vector<AlmanacDay> days =
        report::ComputeAlmanacDays(clock, place, from, *o.days, sunHours);
    if (o.twilight || o.sunHours) {
      out = o.twilight ? TwilightText(place, clock, days, colour)
                       : SunHoursText(place, clock, days, colour);
    } else {
      const report::AlmanacRange range = report::DaysRange(clock, from, *o.days);
      const std::vector<SkyEntry> sky = SkyEventsBetween(range.fromJd - 1.0, range.toJd + 1.0, place);
      out = o.csv    ? DaysCsv(clock, days, &sky)
            : o.json ? DaysJson(place, clock, days, &sky)
                     : DaysText(place, clock, days, colour, &sky);
    }
  } else {
    std::vector<NextAnswer> answers;
    for (const std::string& name : o.next) answers.push_back(FindNext(name, nowJd, clock, place));
    out = o.json ? NextJson(place, clock, nowJd, answers) : NextText(place, clock, nowJd, answers);
  }
  // "-" is standard output, as other tools read it.
  if (o.output && *o.output != "-") {
    const std::string reason = platform::WriteWholeFile(*o.output, out, {},
                                                        o.force ? platform::ReadOnlyTarget::Replace
                                                                : platform::ReadOnlyTarget::Refuse);
    if (!reason.empty()) {
      const bool readOnly = reason == platform::kReadOnlyReason;
      std::fprintf(stderr, "quillet-report: cannot write '%s': %s%s\n",
                   report::EchoedValue(*o.output).c_str(), report::TerminalSafe(reason).c_str(),
                   readOnly ? " (--force replaces it)" : "");
      return 1;
    }
    return 0;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace cli
