#include "shell/Reminders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "almanac/Almanac.h"
#include "almanac/SunHours.h"
#include "astro/Calendar.h"
#include "report/ObserverTerms.h"
#include "report/Presentation.h"
#include "report/SafeText.h"
#include "shell/ComingUp.h"
#include "shell/SettingsValues.h"

namespace shell {
namespace {

using Kind = report::SkyEntry::Kind;

inline constexpr double kSynodicMonthDays = 29.530588853;
inline constexpr double kHourDays = 1.0 / 24.0;
inline constexpr double kMinuteDays = 1.0 / 1440.0;
// The Sun's list: the local dates from the one before now on.
inline constexpr int kSunReminderDays = 4;

// The phase icon of the Moon's age at `jd`, counted from the new moon
// before it in the list (or back from the one after it).
int IconAt(double jd, const std::vector<report::SkyEntry>& events) {
  std::optional<double> before, after;
  for (const report::SkyEntry& e : events) {
    if (e.kind != Kind::Phase || e.index != 0) continue;
    if (e.jd <= jd) before = e.jd;
    else if (!after) after = e.jd;
  }
  double age = 0.0;
  if (before) age = jd - *before;
  else if (after) age = kSynodicMonthDays - (*after - jd);
  age = std::clamp(age, 0.0, kSynodicMonthDays);
  return report::TrayIconIndex(report::SplitAge(age));
}

// How far ahead of its event a reminder can come, days: the evening before
// is at most two days before (00:00 the day before an event at 23:59).
double LongestLeadDays(ReminderLead lead) {
  switch (lead) {
    case ReminderLead::AtEvent: return 0.0;
    case ReminderLead::HourBefore: return kHourDays;
    case ReminderLead::DayBefore: return 1.0;
    case ReminderLead::EveningBefore: return 2.0;
  }
  return 2.0;
}

// The mark a clock could have left: one further ahead than the longest lead
// and a day (a clock set ahead, then back) becomes the clock's instant.
std::optional<double> PlausibleMark(double nowJd, const ReminderSettings& s,
                                    std::optional<double> mark) {
  if (mark && *mark > nowJd + LongestLeadDays(s.lead) + kImplausibleMarkDays) return nowJd;
  return mark;
}

bool Remembered(const std::vector<RemindedEvent>& events, const RemindedEvent& e) {
  return std::any_of(events.begin(), events.end(),
                     [&](const RemindedEvent& r) { return SameEvent(r, e); });
}

// The Sun's mark, by the same rule with the Sun's lead.
std::optional<double> PlausibleSunMark(double nowJd, const ReminderSettings& s,
                                       std::optional<double> mark) {
  if (mark && *mark > nowJd + s.sunLeadMinutes * kMinuteDays + kImplausibleMarkDays) return nowJd;
  return mark;
}

bool SunRemembered(const std::vector<RemindedEvent>& events, const RemindedEvent& e) {
  return std::any_of(events.begin(), events.end(),
                     [&](const RemindedEvent& r) { return SameSunEvent(r, e); });
}

void Remember(std::vector<RemindedEvent>& events, const RemindedEvent& e) {
  events.push_back(e);
  if (events.size() > kRememberedEvents) events.erase(events.begin());
}

// Unix seconds (UT) at which the minute an instant shows begins: its
// nearest minute, as HourMinuteText writes it.
std::int64_t ShownMinute(double jd) {
  const std::int64_t seconds = report::JulianToUnixSeconds(jd);
  return seconds + 30 - (((seconds + 30) % 60) + 60) % 60;
}

double UnixSeconds(double jd) { return (jd - report::UnixSecondsToJulian(0)) * 86400.0; }

// The Julian day number of a local date (its noon).
std::uint32_t DayNumber(const astro::CalendarDate& d) {
  return static_cast<std::uint32_t>(
      std::lround(astro::CalendarToJulian(d.year, d.month - 1, d.day, 12, 0, 0)));
}

astro::CalendarDate DateBefore(const astro::CalendarDate& d) {
  return astro::JulianToCalendar(astro::CalendarToJulian(d.year, d.month - 1, d.day, 12, 0, 0) - 1.0);
}

bool SupportedJd(double jd) {
  return jd >= astro::kFirstSupportedJulian && jd < astro::kEndSupportedJulian;
}

// "Sunset in 30 minutes (17:42)", "Evening golden hour starts now (16:58)",
// "Evening golden hour started 12 minutes ago (16:58)", and the body "2027-01-03
// 16:58 CET at Berlin; until 17:42".
Notification SunNotification(const SunEvent& e, double nowJd, const report::PlaceClock& clock,
                             std::string_view placeName) {
  const std::string at = report::HourMinuteText(clock, e.jd);
  const std::string name(SunEventName(e.kind));
  const bool period = IsSunPeriod(e.kind);
  const double shown = static_cast<double>(ShownMinute(e.jd)), now = UnixSeconds(nowJd);
  const double ahead = std::floor((shown - now) / 60.0 + 1e-6);  // whole minutes to the shown one
  Notification n;
  if (ahead >= 1.0)
    n.summary = name + (period ? " starts in " : " in ") +
                report::DurationText(static_cast<std::int64_t>(ahead) * 60) + " (" + at + ")";
  else if (now < shown + 60.0) n.summary = name + (period ? " starts now (" : " now (") + at + ")";
  else
    n.summary =
        name + " started " +
        report::DurationText(static_cast<std::int64_t>(std::floor((now - shown) / 60.0 + 1e-6)) * 60) +
        " ago (" + at + ")";
  const report::LocalReading r = report::ReadClockAt(clock, e.jd, true);
  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d %s", r.date.year, r.date.month, r.date.day,
                r.hour, r.minute, report::ZoneText(r).c_str());
  n.body = std::string(when) + " at " + report::TerminalSafe(placeName);
  if (period && e.endJd) n.body += "; until " + report::HourMinuteText(clock, *e.endJd);
  n.eventJd = e.jd;
  return n;
}

std::uint32_t KindCode(Kind k) {
  switch (k) {
    case Kind::Phase: return 0;
    case Kind::Season: return 1;
    case Kind::Perigee: return 2;
    case Kind::Apogee: return 3;
    case Kind::LunarEclipse: return 4;
    case Kind::SolarEclipse: return 5;
  }
  return 0;
}

}  // namespace

std::uint32_t SunKindBit(SunEventKind kind) {
  switch (kind) {
    case SunEventKind::MorningGolden: return kRemindMorningGolden;
    case SunEventKind::Sunrise: return kRemindSunrise;
    case SunEventKind::EveningGolden: return kRemindEveningGolden;
    case SunEventKind::Sunset: return kRemindSunset;
    case SunEventKind::EveningBlue: return kRemindEveningBlue;
    case SunEventKind::CivilDusk: return kRemindCivilDusk;
  }
  return 0;
}

std::string_view SunEventName(SunEventKind kind) {
  switch (kind) {
    case SunEventKind::MorningGolden: return "Morning golden hour";
    case SunEventKind::Sunrise: return "Sunrise";
    case SunEventKind::EveningGolden: return "Evening golden hour";
    case SunEventKind::Sunset: return "Sunset";
    case SunEventKind::EveningBlue: return "Evening blue hour";
    case SunEventKind::CivilDusk: return "Civil dusk";
  }
  return "";
}

bool IsSunPeriod(SunEventKind kind) {
  return kind == SunEventKind::MorningGolden || kind == SunEventKind::EveningGolden ||
         kind == SunEventKind::EveningBlue;
}

std::vector<SunEvent> SunReminderEvents(double nowJd, const report::PlaceClock& clock,
                                        const location::ObserverLocation& place) {
  const astro::ObserverTerms obs = report::ObserverTermsOf(place);
  const std::vector<double> altitudes = report::SunHoursAltitudes();
  astro::CalendarDate date = DateBefore(report::ReadClockAt(clock, nowJd).date);
  double start = report::LocalDayStart(clock, date);
  double end = report::LocalDayStart(clock, report::NextDate(date));
  astro::SunSpanEvents day = astro::SearchSunSpan(start, end, obs, altitudes);
  std::vector<SunEvent> out;
  for (int i = 0; i < kSunReminderDays; ++i) {
    const astro::CalendarDate next = report::NextDate(date);
    const double nextEnd = report::LocalDayStart(clock, report::NextDate(next));
    astro::SunSpanEvents following = astro::SearchSunSpan(end, nextEnd, obs, altitudes);
    const report::SunHoursDay h = report::SunHoursOf(day, following);
    const auto add = [&](SunEventKind kind, std::optional<double> jd, std::optional<double> endJd) {
      if (jd) out.push_back({kind, date, *jd, endJd});
    };
    const auto hour = [&](SunEventKind kind, const std::optional<report::SunPeriod>& p) {
      if (p) add(kind, p->startJd, p->endJd);
    };
    const auto first = [](const std::vector<double>& v) {
      return v.empty() ? std::nullopt : std::optional<double>(v.front());
    };
    hour(SunEventKind::MorningGolden, h.morningGolden);
    add(SunEventKind::Sunrise, first(day.horizon.rises), std::nullopt);
    hour(SunEventKind::EveningGolden, h.eveningGolden);
    add(SunEventKind::Sunset, first(day.horizon.sets), std::nullopt);
    hour(SunEventKind::EveningBlue, h.eveningBlue);
    add(SunEventKind::CivilDusk, h.civil.evening, std::nullopt);
    date = next;
    start = end;
    end = nextEnd;
    day = std::move(following);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const SunEvent& a, const SunEvent& b) { return a.jd < b.jd; });
  return out;
}

RemindedEvent RemindedSunEventOf(const SunEvent& e) {
  return {static_cast<std::uint32_t>(e.kind), DayNumber(e.date), e.jd};
}

bool SameSunEvent(const RemindedEvent& a, const RemindedEvent& b) {
  return a.kind == b.kind && a.index == b.index;
}

platform::SettingsBytes EncodeReminderSettings(const ReminderSettings& s) {
  platform::SettingsBytes b;
  PutUint32(b, s.kinds);
  PutUint32(b, static_cast<std::uint32_t>(s.lead));
  PutUint32(b, static_cast<std::uint32_t>(s.eveningMinutes));
  return b;
}

std::optional<ReminderSettings> DecodeReminderSettings(const platform::SettingsBytes& bytes) {
  if (bytes.size() != 12) return std::nullopt;
  ReminderSettings s;
  s.kinds = GetUint32(bytes, 0) & kRemindAll;
  const std::uint32_t lead = GetUint32(bytes, 4), minutes = GetUint32(bytes, 8);
  if (lead > static_cast<std::uint32_t>(ReminderLead::EveningBefore) || minutes >= 1440)
    return std::nullopt;
  s.lead = static_cast<ReminderLead>(lead);
  s.eveningMinutes = static_cast<int>(minutes);
  return s;
}

platform::SettingsBytes EncodeReminded(double eventJd) {
  platform::SettingsBytes b;
  PutDouble(b, eventJd);
  return b;
}

std::optional<double> DecodeReminded(const platform::SettingsBytes& bytes) {
  if (bytes.size() != 8) return std::nullopt;
  const double jd = GetDouble(bytes, 0);
  if (!(jd >= astro::kFirstSupportedJulian && jd < astro::kEndSupportedJulian)) return std::nullopt;
  return jd;
}

platform::SettingsBytes EncodeRemindedEvents(const std::vector<RemindedEvent>& events) {
  platform::SettingsBytes b;
  for (const RemindedEvent& e : events) {
    PutUint32(b, e.kind);
    PutUint32(b, e.index);
    PutDouble(b, e.jd);
  }
  return b;
}

std::vector<RemindedEvent> DecodeRemindedSunEvents(const platform::SettingsBytes& bytes) {
  if (bytes.size() % 16 != 0 || bytes.size() / 16 > kRememberedEvents) return {};
  std::vector<RemindedEvent> out;
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    RemindedEvent e{GetUint32(bytes, at), GetUint32(bytes, at + 4), GetDouble(bytes, at + 8)};
    if (e.kind >= kSunEventKinds || !SupportedJd(e.index) || !SupportedJd(e.jd)) return {};
    out.push_back(e);
  }
  return out;
}

std::vector<RemindedEvent> DecodeRemindedEvents(const platform::SettingsBytes& bytes) {
  if (bytes.size() % 16 != 0 || bytes.size() / 16 > kRememberedEvents) return {};
  std::vector<RemindedEvent> out;
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    RemindedEvent e{GetUint32(bytes, at), GetUint32(bytes, at + 4), GetDouble(bytes, at + 8)};
    if (e.kind > 5 || e.index > 3 ||
        !(e.jd >= astro::kFirstSupportedJulian && e.jd < astro::kEndSupportedJulian))
      return {};
    out.push_back(e);
  }
  return out;
}

RemindedEvent RemindedEventOf(const report::SkyEntry& e) {
  return {KindCode(e.kind), static_cast<std::uint32_t>(e.index), e.jd};
}

bool SameEvent(const RemindedEvent& a, const RemindedEvent& b) {
  return a.kind == b.kind && a.index == b.index && std::fabs(a.jd - b.jd) < 1.0;
}

ReminderSettings ReadReminderSettings(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return {};
  const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueReminders, 16);
  const std::optional<platform::SettingsBytes> lead = store.QueryValue(kValueSunLead, 8);
  store.CloseKey();
  ReminderSettings s;
  if (b) s = DecodeReminderSettings(*b).value_or(ReminderSettings{});
  if (lead && lead->size() == 4 && GetUint32(*lead, 0) <= kMaxSunLeadMinutes)
    s.sunLeadMinutes = static_cast<int>(GetUint32(*lead, 0));
  return s;
}

bool WriteReminderSettings(platform::SettingsStore& store, const ReminderSettings& s) {
  platform::SettingsBytes lead;
  PutUint32(lead, static_cast<std::uint32_t>(std::clamp(s.sunLeadMinutes, 0, kMaxSunLeadMinutes)));
  return CommitValues(store, {{std::string(kValueReminders), EncodeReminderSettings(s)},
                              {std::string(kValueSunLead), lead}});
}

std::optional<double> ReadReminded(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return std::nullopt;
  const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueReminded, 16);
  store.CloseKey();
  if (!b) return std::nullopt;
  return DecodeReminded(*b);
}

bool WriteReminded(platform::SettingsStore& store, double eventJd) {
  return CommitValues(store, {{std::string(kValueReminded), EncodeReminded(eventJd)}});
}

ReminderMemory ReadReminderMemory(platform::SettingsStore& store) {
  ReminderMemory m;
  if (!store.OpenKey(false)) return m;
  if (const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueReminded, 16))
    m.mark = DecodeReminded(*b);
  if (const std::optional<platform::SettingsBytes> b =
          store.QueryValue(kValueRemindedEvents, kRememberedEvents * 16 + 1))
    m.events = DecodeRemindedEvents(*b);
  if (const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueSunReminded, 16))
    m.sunMark = DecodeReminded(*b);
  if (const std::optional<platform::SettingsBytes> b =
          store.QueryValue(kValueSunRemindedEvents, kRememberedEvents * 16 + 1))
    m.sunEvents = DecodeRemindedSunEvents(*b);
  store.CloseKey();
  return m;
}

bool WriteReminderMemory(platform::SettingsStore& store, const ReminderMemory& memory) {
  platform::SettingsBatch values;
  if (memory.mark) values.emplace_back(std::string(kValueReminded), EncodeReminded(*memory.mark));
  values.emplace_back(std::string(kValueRemindedEvents), EncodeRemindedEvents(memory.events));
  if (memory.sunMark)
    values.emplace_back(std::string(kValueSunReminded), EncodeReminded(*memory.sunMark));
  values.emplace_back(std::string(kValueSunRemindedEvents), EncodeRemindedEvents(memory.sunEvents));
  return CommitValues(store, values);
}

bool Reminds(const report::SkyEntry& e, std::uint32_t kinds) {
  switch (e.kind) {
    case Kind::Phase:
      if (e.index == 0) return (kinds & kRemindNewMoon) != 0;
      if (e.index == 2)
        return (kinds & kRemindFullMoon) != 0 || (e.supermoon && (kinds & kRemindSupermoon) != 0);
      return (kinds & kRemindQuarters) != 0;
    case Kind::Season: return (kinds & kRemindSeasons) != 0;
    case Kind::LunarEclipse:
    case Kind::SolarEclipse: return (kinds & kRemindEclipse) != 0 && report::SeenHere(e);
    case Kind::Perigee:
    case Kind::Apogee: return false;
  }
  return false;
}

double ReminderTime(const ReminderSettings& s, const report::PlaceClock& clock, double eventJd) {
  switch (s.lead) {
    case ReminderLead::AtEvent: return eventJd;
    case ReminderLead::HourBefore: return eventJd - kHourDays;
    case ReminderLead::DayBefore: return eventJd - 1.0;
    case ReminderLead::EveningBefore: {
      const astro::CalendarDate d = report::ReadClockAt(clock, eventJd).date;
      const double noon = astro::CalendarToJulian(d.year, d.month - 1, d.day, 12, 0, 0);
      const astro::CalendarDate before = astro::JulianToCalendar(noon - 1.0);
      const double wall = astro::CalendarToJulian(before.year, before.month - 1, before.day,
                                                  s.eveningMinutes / 60, s.eveningMinutes % 60, 0);
      const std::int64_t local = report::JulianToUnixSeconds(wall);
      return report::UnixSecondsToJulian(clock.history.FirstInstantAtOrAfterLocal(local));
    }
  }
  return eventJd;
}

double SunReminderTime(const ReminderSettings& s, double eventJd) {
  return report::UnixSecondsToJulian(ShownMinute(eventJd) -
                                     static_cast<std::int64_t>(s.sunLeadMinutes) * 60);
}

double SunEventOver(const SunEvent& e) {
  if (!IsSunPeriod(e.kind)) return report::UnixSecondsToJulian(ShownMinute(e.jd) + 60);
  return e.endJd.value_or(astro::kEndSupportedJulian);
}

double ReminderInstant(const report::SkyEntry& e) {
  if (e.kind == Kind::SolarEclipse && e.solar && e.solar->here) return e.solar->here->start.jdUT;
  return e.jd;
}

ReminderDecision DueReminders(double nowJd, bool live, const ReminderSettings& s,
                              const ReminderMemory& memory, const report::PlaceClock& clock,
                              std::string_view placeName, const std::vector<report::SkyEntry>& events,
                              const std::vector<SunEvent>& sun) {
  ReminderDecision out;
  if (!live) return out;
  ReminderMemory m = memory;
  const std::optional<double> mark = PlausibleMark(nowJd, s, memory.mark);
  bool changed = mark != memory.mark;
  m.mark = mark;
  double newest = mark.value_or(-1e300);
  for (const report::SkyEntry& e : events) {
    const double instant = ReminderInstant(e);
    if (!Reminds(e, s.kinds) || (mark && instant <= *mark)) continue;
    const RemindedEvent id = RemindedEventOf(e);
    if (Remembered(m.events, id)) continue;
    const double at = ReminderTime(s, clock, instant);
    if (at > nowJd) continue;
    newest = std::max(newest, instant);
    m.events.push_back(id);
    if (m.events.size() > kRememberedEvents) m.events.erase(m.events.begin());
    changed = true;
    if (nowJd - at >= kCatchUpDays) continue;  // passed over
    const ComingUpItem item = DescribeEntry(e, nowJd, clock);
    Notification n;
    n.summary = item.name;
    n.body = item.when + " at " + report::TerminalSafe(placeName);  // no control reaches a notification
    if (ShownInstant(e) > nowJd) n.body += ", " + item.in;
    if (!item.localTimes.empty()) n.body += "; " + item.localTimes;
    n.iconIndex = IconAt(e.jd, events);
    n.eventJd = e.jd;
    n.reminderJd = at;
    out.notify.push_back(std::move(n));
  }
  if (newest > -1e300 && (!m.mark || newest > *m.mark)) m.mark = newest;
  // The Sun's, under a mark of their own (their lead is not the others').
  if ((s.kinds & kRemindSun) != 0) {
    const std::optional<double> sunMark = PlausibleSunMark(nowJd, s, memory.sunMark);
    changed = changed || sunMark != memory.sunMark;
    m.sunMark = sunMark;
    for (const SunEvent& e : sun) {
      if ((s.kinds & SunKindBit(e.kind)) == 0 || (sunMark && e.jd <= *sunMark)) continue;
      const RemindedEvent id = RemindedSunEventOf(e);
      if (SunRemembered(m.sunEvents, id)) continue;
      const double at = SunReminderTime(s, e.jd);
      if (at > nowJd) continue;
      if (!m.sunMark || e.jd > *m.sunMark) m.sunMark = e.jd;
      Remember(m.sunEvents, id);
      changed = true;
      if (nowJd - at >= kCatchUpDays || nowJd >= SunEventOver(e)) continue;  // passed over
      Notification n = SunNotification(e, nowJd, clock, placeName);
      n.iconIndex = IconAt(e.jd, events);
      n.reminderJd = at;
      out.notify.push_back(std::move(n));
    }
    std::stable_sort(out.notify.begin(), out.notify.end(),
                     [](const Notification& a, const Notification& b) {
                       return a.reminderJd < b.reminderJd;
                     });
  }
  if (changed) out.remember = std::move(m);
  return out;
}

std::optional<double> NextReminderTime(double nowJd, const ReminderSettings& s,
                                       const ReminderMemory& memory, const report::PlaceClock& clock,
                                       const std::vector<report::SkyEntry>& events,
                                       const std::vector<SunEvent>& sun) {
  const std::optional<double> mark = PlausibleMark(nowJd, s, memory.mark);
  std::optional<double> next;
  for (const report::SkyEntry& e : events) {
    const double instant = ReminderInstant(e);
    if (!Reminds(e, s.kinds) || (mark && instant <= *mark) ||
        Remembered(memory.events, RemindedEventOf(e)))
      continue;
    const double at = ReminderTime(s, clock, instant);
    if (at > nowJd && (!next || at < *next)) next = at;
  }
  const std::optional<double> sunMark = PlausibleSunMark(nowJd, s, memory.sunMark);
  for (const SunEvent& e : sun) {
    if ((s.kinds & SunKindBit(e.kind)) == 0 || (sunMark && e.jd <= *sunMark) ||
        SunRemembered(memory.sunEvents, RemindedSunEventOf(e)))
      continue;
    const double at = SunReminderTime(s, e.jd);
    if (at > nowJd && (!next || at < *next)) next = at;
  }
  return next;
}

std::vector<Notification> ReminderScheduler::Tick(double nowJd, bool live, const ReminderSettings& s,
                                                  const report::PlaceClock& clock,
                                                  std::string_view placeName,
                                                  const std::vector<report::SkyEntry>& events,
                                                  const std::vector<SunEvent>& sun) {
  if (!live) return {};
  if (!loaded_) {
    memory_ = ReadReminderMemory(store_);
    loaded_ = true;
  }
  ReminderDecision d = DueReminders(nowJd, live, s, memory_, clock, placeName, events, sun);
  if (d.remember) {
    memory_ = std::move(*d.remember);
    commitFailed_ = !WriteReminderMemory(store_, memory_);
  }
  return std::move(d.notify);
}

std::vector<report::SkyEntry> ReminderEvents(double nowJd, const location::ObserverLocation& place) {
  return report::SkyEventsBetween(nowJd - 32.0, nowJd + 45.0, place);
}

}  // namespace shell
