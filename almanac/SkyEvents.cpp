#include "almanac/SkyEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "almanac/Almanac.h"
#include "astro/Calendar.h"
#include "report/SafeText.h"

namespace report {
namespace {

using ephemeris::Contact;
using ephemeris::LunarEclipseType;
using ephemeris::SolarEclipseType;
using Kind = SkyEntry::Kind;

const char* const kPhaseKeys[4] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
const char* const kPhaseNames[4] = {"New moon", "First quarter", "Full moon", "Last quarter"};
const char* const kSeasonKeys[4] = {"march-equinox", "june-solstice", "september-equinox",
                                    "december-solstice"};
const char* const kSeasonNames[4] = {"March equinox", "June solstice", "September equinox",
                                     "December solstice"};

std::string AngleText(double value, char positive, char negative) {
  char s[24];
  std::snprintf(s, sizeof s, "%.1f%c", std::fabs(value), value < 0 ? negative : positive);
  return s;
}

std::string ContactText(const PlaceClock& clock, const char* label, const Contact& c) {
  char s[64];
  const double altitude = std::round(c.altitude) + 0.0;  // no "-0"
  std::snprintf(s, sizeof s, "%s %s (%+.0f)", label, HourMinuteText(clock, c.jdUT).c_str(),
                altitude == 0.0 ? 0.0 : altitude);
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

bool SeenHere(const SkyEntry& e) { return (e.lunar && e.lunar->seenHere) || (e.solar && e.solar->here); }

ephemeris::Observer ObserverOf(const location::ObserverLocation& place) {
  return {place.latitude, -place.longitude, place.heightFeet * 0.3048};
}

bool ModelsAgreeAt(double jd) {
  const int year = astro::JulianToCalendar(jd).year;
  return year >= kModelsAgreeFirstYear && year <= kModelsAgreeLastYear;
}

std::string ModelsPartNote(double fromJd, double toJd) {
  if (ModelsAgreeAt(fromJd) && ModelsAgreeAt(toJd - 1.0 / 86400.0)) return "";
  return "Beyond the years " + std::to_string(kModelsAgreeFirstYear) + " to " +
         std::to_string(kModelsAgreeLastYear) +
         " the precise model's full moons part from the almanac's by more than an hour: there the "
         "phases carry no "
         "distance, supermoon or micromoon mark, and no eclipse is given";
}

namespace {

// The precise model alone: its phases, seasons, apsides and eclipses.
std::vector<SkyEntry> PreciseSkyEventsBetween(double fromJd, double toJd,
                                              const location::ObserverLocation& place) {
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
  std::stable_sort(out.begin(), out.end(),
                   [](const SkyEntry& a, const SkyEntry& b) { return a.jd < b.jd; });
  return out;
}

}  // namespace

std::vector<SkyEntry> SkyEventsBetween(double fromJd, double toJd,
                                       const location::ObserverLocation& place, SkyPhases phases) {
  if (phases == SkyPhases::Precise) return PreciseSkyEventsBetween(fromJd, toJd, place);
  const ephemeris::Observer observer = ObserverOf(place);
  std::vector<SkyEntry> out;
  auto inRange = [&](double jd) { return jd >= fromJd && jd < toJd; };
  // An eclipse's greatest instant may fall a little outside the range its
  // phase is in: the phases of a day more on each side are looked at.
  const double phasesFrom = fromJd - 1.0, phasesTo = toJd + 1.0;
  // The precise phases the almanac's may join: only over the years the
  // two models agree.
  std::vector<ephemeris::PhaseInstant> precise;
  const double agreeFrom = astro::CalendarToJulian(kModelsAgreeFirstYear, 0, 1, 0, 0, 0);
  const double agreeTo = astro::CalendarToJulian(kModelsAgreeLastYear + 1, 0, 1, 0, 0, 0);
  const double preciseFrom = std::max(phasesFrom, agreeFrom) - kModelsJoinDays;
  const double preciseTo = std::min(phasesTo, agreeTo) + kModelsJoinDays;
  if (preciseFrom < preciseTo) precise = ephemeris::MoonPhasesBetween(preciseFrom, preciseTo);
  std::size_t next = 0;
  for (const AlmanacEvent& a : PhaseEvents(phasesFrom, phasesTo)) {
    SkyEntry e;
    e.kind = Kind::Phase;
    e.jd = a.jd;
    e.index = static_cast<int>(a.kind) - static_cast<int>(AlmanacEventKind::NewMoon);
    const ephemeris::PhaseInstant* match = nullptr;
    if (ModelsAgreeAt(a.jd)) {
      while (next < precise.size() && precise[next].jdUT < a.jd - kModelsJoinDays) ++next;
      for (std::size_t i = next; i < precise.size() && precise[i].jdUT <= a.jd + kModelsJoinDays; ++i)
        if (precise[i].quarter == e.index) match = &precise[i];
    }
    if (match != nullptr && e.index == 2) {
      e.distanceKm = match->distanceKm;
      e.supermoon = match->supermoon;
      e.micromoon = match->micromoon;
    }
    if (inRange(e.jd)) out.push_back(e);
    if (match == nullptr) continue;
    if (e.index == 2) {
      if (auto l = ephemeris::LunarEclipseAt(match->jdUT, observer)) {
        SkyEntry x;
        x.kind = Kind::LunarEclipse;
        x.jd = l->greatest.jdUT;
        x.lunar = l;
        if (inRange(x.jd)) out.push_back(x);
      }
    } else if (e.index == 0) {
      if (auto s = ephemeris::SolarEclipseAt(match->jdUT, observer)) {
        SkyEntry x;
        x.kind = Kind::SolarEclipse;
        x.jd = s->greatestUT;
        x.solar = s;
        if (inRange(x.jd)) out.push_back(x);
      }
    }
  }
  for (const AlmanacEvent& a : SeasonEvents(fromJd, toJd)) {
    SkyEntry e;
    e.kind = Kind::Season;
    e.jd = a.jd;
    e.index = static_cast<int>(a.kind) - static_cast<int>(AlmanacEventKind::MarchEquinox);
    out.push_back(e);
  }
  for (const ephemeris::Apsis& a : ephemeris::ApsidesBetween(fromJd, toJd)) {
    SkyEntry e;
    e.kind = a.perigee ? Kind::Perigee : Kind::Apogee;
    e.jd = a.jdUT;
    e.distanceKm = a.distanceKm;
    out.push_back(e);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const SkyEntry& a, const SkyEntry& b) { return a.jd < b.jd; });
  return out;
}

std::optional<ephemeris::PhaseInstant> PreciseFullMoonNear(double jd) {
  if (!ModelsAgreeAt(jd)) return std::nullopt;
  for (const ephemeris::PhaseInstant& p :
       ephemeris::MoonPhasesBetween(jd - kModelsJoinDays, jd + kModelsJoinDays))
    if (p.quarter == 2) return p;
  return std::nullopt;
}

long long ShownDistanceKm(double distanceKm, bool supermoon, bool micromoon) {
  long long km = std::llround(distanceKm);
  const long long superLimit = static_cast<long long>(ephemeris::kSupermoonKm);
  const long long microLimit = static_cast<long long>(ephemeris::kMicromoonKm);
  if (supermoon && km >= superLimit) km = superLimit - 1;
  if (micromoon && km <= microLimit) km = microLimit + 1;
  return km;
}

LocalReading ShownReading(const PlaceClock& clock, const SkyEntry& e) {
  const bool secondsDropped = e.kind == Kind::Phase || e.kind == Kind::Season;
  return ReadClockAt(clock, e.jd, !secondsDropped);
}

std::int64_t ShownMinuteSeconds(const PlaceClock& clock, const SkyEntry& e) {
  const std::int64_t seconds = JulianToUnixSeconds(e.jd);
  if (e.kind == Kind::Phase || e.kind == Kind::Season) return seconds - ReadClockAt(clock, e.jd).second;
  return seconds + 30 - (((seconds + 30) % 60) + 60) % 60;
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
  const LocalReading r = ShownReading(clock, e);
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
    if (e.distanceKm > 0.0) {
      std::snprintf(s, sizeof s, "%lld km", ShownDistanceKm(e.distanceKm, e.supermoon, e.micromoon));
      out += s;
    }
    if (e.supermoon) out += ", supermoon";
    if (e.micromoon) out += ", micromoon";
  }
  if (e.lunar) {
    const ephemeris::LunarEclipse& l = *e.lunar;
    std::snprintf(s, sizeof s, "%s, umbral magnitude %.3f, penumbral %.3f; ",
                  LunarEclipseTypeKey(l.type), l.umbralMagnitude, l.penumbralMagnitude);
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
    out += std::string(SolarEclipseTypeKey(x.type)) + ", greatest at " +
           AngleText(x.latitude, 'N', 'S') + " " + AngleText(x.longitude, 'E', 'W') + "; ";
    if (!x.here) {
      out += "not seen here";
    } else {
      const ephemeris::LocalSolarEclipse& h = *x.here;
      std::snprintf(s, sizeof s,
                    "here %s, magnitude %.3f, obscuration %.0f%%: ", SolarEclipseTypeKey(h.type),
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
