#include "report/SkyEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/SafeText.h"

namespace report {
namespace {

using ephemeris::Contact;
using ephemeris::LunarEclipseType;
using ephemeris::SolarEclipseType;
using Kind = SkyEntry::Kind;

const char* const kPhaseKeys[4] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
const char* const kPhaseNames[4] = {"New moon", "First quarter", "Full moon", "Last quarter"};
const char* const kSeasonKeys[4] = {"march-equinox", "june-solstice", "september-equinox", "december-solstice"};
const char* const kSeasonNames[4] = {"March equinox", "June solstice", "September equinox", "December solstice"};

std::string AngleText(double value, char positive, char negative) {
  char s[24];
  std::snprintf(s, sizeof s, "%.1f%c", std::fabs(value), value < 0 ? negative : positive);
  return s;
}

std::string ContactText(const PlaceClock& clock, const char* label, const Contact& c) {
  char s[64];
  const double altitude = std::round(c.altitude) + 0.0;  // no "-0"
  std::snprintf(s, sizeof s, "%s %s (%+.0f)", label, HourMinuteText(clock, c.jdUT).c_str(), altitude == 0.0 ? 0.0 : altitude);
  return s;
}

}  // namespace

const char* LunarEclipseTypeKey(LunarEclipseType t) {
  switch (t) {
    case LunarEclipseType::Penumbral: return "penumbral";
    case LunarEclipseType::Partial: return "partial";
    case LunarEclipseType::Total: return "total";
  }
  return "";
}

const char* SolarEclipseTypeKey(SolarEclipseType t) {
  switch (t) {
    case SolarEclipseType::Partial: return "partial";
    case SolarEclipseType::Annular: return "annular";
    case SolarEclipseType::Total: return "total";
    case SolarEclipseType::Hybrid: return "hybrid";
  }
  return "";
}

bool SeenHere(const SkyEntry& e) {
  return (e.lunar && e.lunar->seenHere) || (e.solar && e.solar->here);
}

ephemeris::Observer ObserverOf(const location::ObserverLocation& place) {
  return {place.latitude, -place.longitude, place.heightFeet * 0.3048};
}

std::vector<SkyEntry> SkyEventsBetween(double fromJd, double toJd, const location::ObserverLocation& place) {
  const ephemeris::Observer observer = ObserverOf(place);
  std::vector<SkyEntry> out;
  for (const ephemeris::PhaseInstant& p : ephemeris::MoonPhasesBetween(fromJd, toJd)) {
    SkyEntry e;
    e.kind = Kind::Phase;
    e.jd = p.jdUT;
    e.index = p.quarter;
    e.distanceKm = p.distanceKm;
    e.supermoon = p.supermoon;
    e.micromoon = p.micromoon;
    out.push_back(e);
    if (p.quarter == 2) {
      if (auto l = ephemeris::LunarEclipseAt(p.jdUT, observer)) {
        SkyEntry x;
        x.kind = Kind::LunarEclipse;
        x.jd = l->greatest.jdUT;
        x.lunar = l;
        out.push_back(x);
      }
    } else if (p.quarter == 0) {
      if (auto s = ephemeris::SolarEclipseAt(p.jdUT, observer)) {
        SkyEntry x;
        x.kind = Kind::SolarEclipse;
        x.jd = s->greatestUT;
        x.solar = s;
        out.push_back(x);
      }
    }
  }
  for (const ephemeris::SeasonInstant& s : ephemeris::SeasonsBetween(fromJd, toJd)) {
    SkyEntry e;
    e.kind = Kind::Season;
    e.jd = s.jdUT;
    e.index = s.season;
    out.push_back(e);
  }
  for (const ephemeris::Apsis& a : ephemeris::ApsidesBetween(fromJd, toJd)) {
    SkyEntry e;
    e.kind = a.perigee ? Kind::Perigee : Kind::Apogee;
    e.jd = a.jdUT;
    e.distanceKm = a.distanceKm;
    out.push_back(e);
  }
  // An eclipse's greatest instant may fall just outside the range its phase is in.
  std::erase_if(out, [&](const SkyEntry& e) { return e.jd < fromJd || e.jd >= toJd; });
  std::stable_sort(out.begin(), out.end(), [](const SkyEntry& a, const SkyEntry& b) { return a.jd < b.jd; });
  return out;
}

std::optional<ephemeris::PhaseInstant> PreciseFullMoonNear(double jd) {
  for (const ephemeris::PhaseInstant& p : ephemeris::MoonPhasesBetween(jd - 1.0, jd + 1.0))
    if (p.quarter == 2) return p;
  return std::nullopt;
}

std::string SkyEntryKey(const SkyEntry& e) {
  switch (e.kind) {
    case Kind::Phase: return kPhaseKeys[e.index & 3];
    case Kind::Season: return kSeasonKeys[e.index & 3];
    case Kind::Perigee: return "perigee";
    case Kind::Apogee: return "apogee";
    case Kind::LunarEclipse: return "lunar-eclipse";
    case Kind::SolarEclipse: return "solar-eclipse";
  }
  return "";
}

std::string SkyEntryName(const SkyEntry& e) {
  switch (e.kind) {
    case Kind::Phase: return kPhaseNames[e.index & 3];
    case Kind::Season: return kSeasonNames[e.index & 3];
    case Kind::Perigee: return "Perigee";
    case Kind::Apogee: return "Apogee";
    case Kind::LunarEclipse: return "Lunar eclipse";
    case Kind::SolarEclipse: return "Solar eclipse";
  }
  return "";
}

std::string SkyEntryText(const PlaceClock& clock, const SkyEntry& e) {
  const LocalReading r = ReadClockAt(clock, e.jd, true);
  char head[96];
  const std::string zone = ZoneText(r);
  std::snprintf(head, sizeof head, "%04d-%02d-%02d %02d:%02d %-5s %-17s ", r.date.year, r.date.month,
                r.date.day, r.hour, r.minute, zone.c_str(), SkyEntryName(e).c_str());
  std::string out = head + SkyEntryDetails(clock, e);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string HourMinuteText(const PlaceClock& clock, double jd) {
  const LocalReading r = ReadClockAt(clock, jd, true);
  char s[16];
  std::snprintf(s, sizeof s, "%02d:%02d", r.hour, r.minute);
  return s;
}

std::string ZoneText(const LocalReading& r) {
  const std::string a = ZoneAbbreviation(r.offset.abbreviation);  // the one safe path
  return a.empty() ? "UTC" + IsoOffset(r.offset.utcOffsetSeconds) : a;
}

std::string SkyEntryDetails(const PlaceClock& clock, const SkyEntry& e) {
  std::string out;
  char s[160];
  if (e.kind == Kind::Perigee || e.kind == Kind::Apogee || (e.kind == Kind::Phase && e.index == 2)) {
    std::snprintf(s, sizeof s, "%.0f km", e.distanceKm);
    out += s;
    if (e.supermoon) out += ", supermoon";
    if (e.micromoon) out += ", micromoon";
  }
  if (e.lunar) {
    const ephemeris::LunarEclipse& l = *e.lunar;
    std::snprintf(s, sizeof s, "%s, umbral magnitude %.3f, penumbral %.3f; ", LunarEclipseTypeKey(l.type),
                  l.umbralMagnitude, l.penumbralMagnitude);
    out += s;
    out += ContactText(clock, "P1", l.p1);
    if (l.u1) out += " " + ContactText(clock, "U1", *l.u1);
    if (l.u2) out += " " + ContactText(clock, "U2", *l.u2);
    out += " " + ContactText(clock, "max", l.greatest);
    if (l.u3) out += " " + ContactText(clock, "U3", *l.u3);
    if (l.u4) out += " " + ContactText(clock, "U4", *l.u4);
    out += " " + ContactText(clock, "P4", l.p4);
    out += l.seenHere ? "; seen here" : "; not seen here";
  }
  if (e.solar) {
    const ephemeris::SolarEclipse& x = *e.solar;
    out += std::string(SolarEclipseTypeKey(x.type)) + ", greatest at " + AngleText(x.latitude, 'N', 'S') + " " +
           AngleText(x.longitude, 'E', 'W') + "; ";
    if (!x.here) {
      out += "not seen here";
    } else {
      const ephemeris::LocalSolarEclipse& h = *x.here;
      std::snprintf(s, sizeof s, "here %s, magnitude %.3f, obscuration %.0f%%: ", SolarEclipseTypeKey(h.type),
                    h.magnitude, h.obscuration * 100.0);
      out += s;
      out += ContactText(clock, "start", h.start);
      if (h.centralStart) out += " " + ContactText(clock, "central", *h.centralStart);
      out += " " + ContactText(clock, "max", h.maximum);
      if (h.centralEnd) out += " " + ContactText(clock, "central end", *h.centralEnd);
      out += " " + ContactText(clock, "end", h.end);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace report
