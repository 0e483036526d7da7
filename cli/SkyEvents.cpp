#include "cli/SkyEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "almanac/Almanac.h"
#include "astro/Calendar.h"
#include "cli/JsonReport.h"
#include "report/SafeText.h"

namespace cli {
namespace {

using ephemeris::Contact;
using ephemeris::LunarEclipseType;
using ephemeris::SolarEclipseType;
using Kind = SkyEntry::Kind;

// Outside text for the terminal: the one safe-text path (controls, C1 and
// bidirectional overrides replaced, broken UTF-8 too).
std::string Printable(std::string_view s) { return report::TerminalSafe(s); }

void InstantJson(JsonWriter& w, const report::PlaceClock& clock, const Contact& c,
                 const char* altitudeKey) {
  w.BeginObject();
  w.Key("ut");
  w.String(report::IsoUniversalTime(c.jdUT));
  w.Key("local");
  w.String(report::IsoLocalTime(clock, c.jdUT));
  w.Key(altitudeKey);
  w.Fixed(c.altitude, 1);
  w.EndObject();
}

}  // namespace

bool IsSkyEventName(const std::string& n) {
  return n == "lunar-eclipse" || n == "solar-eclipse" || n == "eclipse" || n == "perigee" ||
         n == "apogee" || n == "supermoon";
}

std::optional<SkyEntry> NextSkyEvent(const std::string& name, double afterJd,
                                     const location::ObserverLocation& place) {
  const double step = 400.0;
  double end = afterJd + 200 * 365.25;
  // Eclipses and supermoons join the almanac's phases only in the years
  // the two models agree: no search beyond them.
  if (name != "perigee" && name != "apogee")
    end = std::min(end, astro::CalendarToJulian(report::kModelsAgreeLastYear + 1, 0, 1, 0, 0, 0));
  for (double from = afterJd; from < end; from += step) {
    for (const SkyEntry& e : SkyEventsBetween(from, from + step, place)) {
      if (e.jd <= afterJd) continue;
      const bool match =
          (name == "lunar-eclipse" && e.kind == Kind::LunarEclipse) ||
          (name == "solar-eclipse" && e.kind == Kind::SolarEclipse) ||
          (name == "eclipse" && report::SeenHere(e)) || (name == "perigee" && e.kind == Kind::Perigee) ||
          (name == "apogee" && e.kind == Kind::Apogee) || (name == "supermoon" && e.supermoon);
      if (match) return e;
    }
  }
  return std::nullopt;
}

void SkyEntryJson(JsonWriter& w, const report::PlaceClock& clock, const SkyEntry& e,
                  std::optional<double> afterJd) {
  w.Key("event");
  w.String(SkyEntryKey(e));
  w.Key("name");
  w.String(SkyEntryName(e));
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
  if (afterJd) {
    const std::int64_t inSeconds =
        report::JulianToUnixSeconds(e.jd) - report::JulianToUnixSeconds(*afterJd);
    w.Key("inSeconds");
    w.Integer(inSeconds);
    w.Key("in");
    w.String(report::DurationText(inSeconds));
  }
  // A full moon the precise model does not join (beyond the years the two
  // models agree) has no distance and no marks.
  if (e.distanceKm > 0.0) {
    w.Key("distanceKm");
    w.Integer(report::ShownDistanceKm(e.distanceKm, e.supermoon, e.micromoon));
  }
  if (e.kind == Kind::Phase && e.index == 2 && e.distanceKm > 0.0) {
    w.Key("supermoon");
    w.Bool(e.supermoon);
    w.Key("micromoon");
    w.Bool(e.micromoon);
  }
  if (e.lunar) {
    const ephemeris::LunarEclipse& l = *e.lunar;
    w.Key("type");
    w.String(report::LunarEclipseTypeKey(l.type));
    w.Key("umbralMagnitude");
    w.Fixed(l.umbralMagnitude, 4);
    w.Key("penumbralMagnitude");
    w.Fixed(l.penumbralMagnitude, 4);
    w.Key("contacts");
    w.BeginObject();
    const std::pair<const char*, std::optional<Contact>> contacts[] = {{"P1", l.p1}, {"U1", l.u1},
                                                                       {"U2", l.u2}, {"U3", l.u3},
                                                                       {"U4", l.u4}, {"P4", l.p4}};
    for (const auto& [key, c] : contacts) {
      if (!c) continue;
      w.Key(key);
      InstantJson(w, clock, *c, "moonAltitude");
    }
    w.EndObject();
    w.Key("moonAltitudeAtGreatest");
    w.Fixed(l.greatest.altitude, 1);
    w.Key("seenHere");
    w.Bool(l.seenHere);
  }
  if (e.solar) {
    const ephemeris::SolarEclipse& s = *e.solar;
    w.Key("type");
    w.String(report::SolarEclipseTypeKey(s.type));
    w.Key("greatestLatitude");
    w.Fixed(s.latitude, 2);
    w.Key("greatestLongitude");
    w.Fixed(s.longitude, 2);
    w.Key("here");
    if (!s.here) {
      w.Null();
    } else {
      const ephemeris::LocalSolarEclipse& h = *s.here;
      w.BeginObject();
      w.Key("type");
      w.String(report::SolarEclipseTypeKey(h.type));
      w.Key("magnitude");
      w.Fixed(h.magnitude, 4);
      w.Key("obscuration");
      w.Fixed(h.obscuration, 4);
      w.Key("start");
      InstantJson(w, clock, h.start, "sunAltitude");
      w.Key("maximum");
      InstantJson(w, clock, h.maximum, "sunAltitude");
      w.Key("end");
      InstantJson(w, clock, h.end, "sunAltitude");
      if (h.centralStart && h.centralEnd) {
        w.Key("centralStart");
        InstantJson(w, clock, *h.centralStart, "sunAltitude");
        w.Key("centralEnd");
        InstantJson(w, clock, *h.centralEnd, "sunAltitude");
      }
      w.EndObject();
    }
  }
}

std::string EventsText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                       double fromJd, double toJd, const std::vector<SkyEntry>& events,
                       bool precisePhases) {
  std::string out =
      Printable(place.name) + "; zone " + Printable(clock.zoneName) +
      "; times on the place's clock, altitudes (degrees) of the Sun's or the Moon's centre\n";
  for (const SkyEntry& e : events) out += SkyEntryText(clock, e) + "\n";
  if (precisePhases) {
    out += "Phases and seasons of the precise model (--precise-phases), not the report's.\n";
  } else if (const std::string note = report::ModelsPartNote(fromJd, toJd); !note.empty()) {
    out += note + ".\n";
  }
  return out;
}

std::string EventsCsv(const report::PlaceClock& clock, const std::vector<SkyEntry>& events) {
  std::string out =
      "local,ut,event,name,distanceKm,supermoon,micromoon,type,magnitude,seenHere,start,end\n";
  for (const SkyEntry& e : events) {
    std::string distance, type, magnitude, seen, start, end;
    if (e.distanceKm > 0)
      distance = std::to_string(report::ShownDistanceKm(e.distanceKm, e.supermoon, e.micromoon));
    if (e.lunar) {
      type = report::LunarEclipseTypeKey(e.lunar->type);
      char m[16];
      std::snprintf(m, sizeof m, "%.4f", e.lunar->umbralMagnitude);
      magnitude = m;
      seen = e.lunar->seenHere ? "true" : "false";
      start = report::IsoLocalTime(clock, e.lunar->p1.jdUT);
      end = report::IsoLocalTime(clock, e.lunar->p4.jdUT);
    }
    if (e.solar) {
      type = report::SolarEclipseTypeKey(e.solar->type);
      seen = e.solar->here ? "true" : "false";
      if (e.solar->here) {
        char m[16];
        std::snprintf(m, sizeof m, "%.3f", e.solar->here->magnitude);
        magnitude = m;
        start = report::IsoLocalTime(clock, e.solar->here->start.jdUT);
        end = report::IsoLocalTime(clock, e.solar->here->end.jdUT);
      }
    }
    const bool full = e.kind == Kind::Phase && e.index == 2 && e.distanceKm > 0.0;
    out += report::IsoLocalTime(clock, e.jd) + "," + report::IsoUniversalTime(e.jd) + "," +
           SkyEntryKey(e) + "," + SkyEntryName(e) + "," + distance + "," +
           (full ? (e.supermoon ? "true" : "false") : "") + "," +
           (full ? (e.micromoon ? "true" : "false") : "") + "," + type + "," + magnitude + "," + seen +
           "," + start + "," + end + "\n";
  }
  return out;
}

std::string EventsJson(const location::ObserverLocation& place, const report::PlaceClock& clock,
                       double fromJd, double toJd, const std::vector<SkyEntry>& events) {
  JsonWriter w;
  w.BeginObject();
  w.Key("version");
  w.Integer(1);
  w.Key("place");
  w.String(place.name);
  w.Key("latitude");
  w.Number(place.latitude);
  w.Key("longitude");
  w.Number(-place.longitude);
  w.Key("heightM");
  w.Fixed(place.heightFeet * 0.3048, 1);
  w.Key("zoneName");
  w.String(clock.zoneName);
  w.Key("from");
  w.String(report::IsoLocalTime(clock, fromJd));
  w.Key("to");
  w.String(report::IsoLocalTime(clock, toJd));
  w.Key("events");
  w.BeginArray();
  for (const SkyEntry& e : events) {
    w.BeginObject();
    SkyEntryJson(w, clock, e, std::nullopt);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return w.str() + "\n";
}

}  // namespace cli
