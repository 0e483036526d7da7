#include "cli/SkyEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "cli/JsonReport.h"
#include "report/Almanac.h"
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

void InstantJson(JsonWriter& w, const report::PlaceClock& clock, const Contact& c, const char* altitudeKey) {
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
  for (double from = afterJd; from < afterJd + 200 * 365.25; from += step) {
    for (const SkyEntry& e : SkyEventsBetween(from, from + step, place)) {
      if (e.jd <= afterJd) continue;
      const bool match = (name == "lunar-eclipse" && e.kind == Kind::LunarEclipse) ||
                         (name == "solar-eclipse" && e.kind == Kind::SolarEclipse) ||
                         (name == "eclipse" && report::SeenHere(e)) ||
                         (name == "perigee" && e.kind == Kind::Perigee) ||
                         (name == "apogee" && e.kind == Kind::Apogee) ||
                         (name == "supermoon" && e.supermoon);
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
    w.Key("inSeconds");
    w.Integer(report::JulianToUnixSeconds(e.jd) - report::JulianToUnixSeconds(*afterJd));
    w.Key("in");
    w.String(report::DurationText(e.jd - *afterJd));
  }
  if (e.kind == Kind::Perigee || e.kind == Kind::Apogee || (e.kind == Kind::Phase && e.index == 2)) {
    w.Key("distanceKm");
    w.Integer(std::llround(e.distanceKm));
  }
  if (e.kind == Kind::Phase && e.index == 2) {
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
    const std::pair<const char*, std::optional<Contact>> contacts[] = {
        {"P1", l.p1}, {"U1", l.u1}, {"U2", l.u2}, {"U3", l.u3}, {"U4", l.u4}, {"P4", l.p4}};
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

report::CalendarExtras CalendarExtrasBetween(double fromJd, double toJd, const location::ObserverLocation& place,
                                             const report::PlaceClock& clock, bool apsides) {
  report::CalendarExtras x;
  auto dateKey = [](double jd) {
    const std::string iso = report::IsoUniversalTime(jd);  // 2026-08-12T17:46:00Z
    return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
  };
  auto at = [&](const char* label, const Contact& c, const char* body) {
    char s[48];
    std::snprintf(s, sizeof s, " (%s %.0f deg)", body, std::round(c.altitude) + 0.0);
    std::string local = report::IsoLocalTime(clock, c.jdUT).substr(0, 19);  // 2026-08-12T19:15:22
    local[10] = ' ';
    return std::string(label) + " " + local + s;
  };
  for (const SkyEntry& e : SkyEventsBetween(fromJd, toJd, place)) {
    if (e.kind == Kind::Phase && e.index == 2) x.fullMoons.push_back({e.jd, e.distanceKm, e.supermoon, e.micromoon});
    if ((e.kind == Kind::Perigee || e.kind == Kind::Apogee) && apsides) {
      char d[32];
      std::snprintf(d, sizeof d, "%.0f km", e.distanceKm);
      x.entries.push_back({dateKey(e.jd) + "-" + SkyEntryKey(e), SkyEntryName(e),
                           SkyEntryName(e) + " of the Moon at " + report::IsoLocalTime(clock, e.jd) + ": " + d +
                               " from the Earth's centre, in " + place.name + " (" + clock.zoneName + ").",
                           "Moon distance", e.jd, e.jd});
    }
    if (e.lunar && e.lunar->seenHere) {
      const ephemeris::LunarEclipse& l = *e.lunar;
      std::string type = report::LunarEclipseTypeKey(l.type);
      type[0] = static_cast<char>(type[0] - 'a' + 'A');
      std::string d = type + " lunar eclipse, umbral magnitude ";
      char m[32];
      std::snprintf(m, sizeof m, "%.3f", l.umbralMagnitude);
      d += std::string(m) + ", in " + place.name + " (" + clock.zoneName + "), the Moon's altitude at each contact on the place's clock";
      d += "; " + at("P1", l.p1, "Moon");
      if (l.u1) d += "; " + at("U1", *l.u1, "Moon");
      if (l.u2) d += "; " + at("U2", *l.u2, "Moon");
      d += "; " + at("greatest", l.greatest, "Moon");
      if (l.u3) d += "; " + at("U3", *l.u3, "Moon");
      if (l.u4) d += "; " + at("U4", *l.u4, "Moon");
      d += "; " + at("P4", l.p4, "Moon");
      x.entries.push_back({dateKey(e.jd) + "-lunar-eclipse", type + " lunar eclipse", d, "Eclipse", l.p1.jdUT, l.p4.jdUT});
    }
    if (e.solar && e.solar->here) {
      const ephemeris::LocalSolarEclipse& h = *e.solar->here;
      std::string type = report::SolarEclipseTypeKey(h.type);
      type[0] = static_cast<char>(type[0] - 'a' + 'A');
      char m[96];
      std::snprintf(m, sizeof m, ", magnitude %.3f, obscuration %.0f%%", h.magnitude, h.obscuration * 100.0);
      std::string d = type + " solar eclipse here (" + report::SolarEclipseTypeKey(e.solar->type) + " at greatest)" + m + ", in " +
                      place.name + " (" + clock.zoneName + "), the Sun's altitude at each on the place's clock";
      d += "; " + at("start", h.start, "Sun");
      if (h.centralStart) d += "; " + at(h.type == SolarEclipseType::Total ? "totality" : "annularity", *h.centralStart, "Sun");
      d += "; " + at("maximum", h.maximum, "Sun");
      if (h.centralEnd) d += "; " + at("central phase ends", *h.centralEnd, "Sun");
      d += "; " + at("end", h.end, "Sun");
      x.entries.push_back({dateKey(e.jd) + "-solar-eclipse", type + " solar eclipse", d, "Eclipse", h.start.jdUT, h.end.jdUT});
    }
  }
  return x;
}

std::string EventsText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                       const std::vector<SkyEntry>& events) {
  std::string out = Printable(place.name) + "; zone " + Printable(clock.zoneName) +
                    "; times on the place's clock, altitudes (degrees) of the Sun's or the Moon's centre\n";
  for (const SkyEntry& e : events) out += SkyEntryText(clock, e) + "\n";
  return out;
}

std::string EventsCsv(const report::PlaceClock& clock, const std::vector<SkyEntry>& events) {
  std::string out = "local,ut,event,name,distanceKm,supermoon,micromoon,type,magnitude,seenHere,start,end\n";
  for (const SkyEntry& e : events) {
    std::string distance, type, magnitude, seen, start, end;
    if (e.distanceKm > 0) distance = std::to_string(std::llround(e.distanceKm));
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
    const bool full = e.kind == Kind::Phase && e.index == 2;
    out += report::IsoLocalTime(clock, e.jd) + "," + report::IsoUniversalTime(e.jd) + "," + SkyEntryKey(e) + "," +
           SkyEntryName(e) + "," + distance + "," + (full ? (e.supermoon ? "true" : "false") : "") + "," +
           (full ? (e.micromoon ? "true" : "false") : "") + "," + type + "," + magnitude + "," + seen + "," +
           start + "," + end + "\n";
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
