#include "shell/Reminders.h"

#include <algorithm>
#include <cmath>

#include "almanac/Almanac.h"
#include "astro/Calendar.h"
#include "report/Presentation.h"
#include "report/SafeText.h"
#include "shell/ComingUp.h"
#include "shell/SettingsValues.h"

namespace shell {
namespace {

using Kind = report::SkyEntry::Kind;

inline constexpr double kSynodicMonthDays = 29.530588853;
inline constexpr double kHourDays = 1.0 / 24.0;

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
  store.CloseKey();
  if (!b) return {};
  return DecodeReminderSettings(*b).value_or(ReminderSettings{});
}

bool WriteReminderSettings(platform::SettingsStore& store, const ReminderSettings& s) {
  return CommitValues(store, {{std::string(kValueReminders), EncodeReminderSettings(s)}});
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
  store.CloseKey();
  return m;
}

bool WriteReminderMemory(platform::SettingsStore& store, const ReminderMemory& memory) {
  platform::SettingsBatch values;
  if (memory.mark) values.emplace_back(std::string(kValueReminded), EncodeReminded(*memory.mark));
  values.emplace_back(std::string(kValueRemindedEvents), EncodeRemindedEvents(memory.events));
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

double ReminderInstant(const report::SkyEntry& e) {
  if (e.kind == Kind::SolarEclipse && e.solar && e.solar->here) return e.solar->here->start.jdUT;
  return e.jd;
}

ReminderDecision DueReminders(double nowJd, bool live, const ReminderSettings& s,
                              const ReminderMemory& memory, const report::PlaceClock& clock,
                              std::string_view placeName, const std::vector<report::SkyEntry>& events) {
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
  if (changed) out.remember = std::move(m);
  return out;
}

std::optional<double> NextReminderTime(double nowJd, const ReminderSettings& s,
                                       const ReminderMemory& memory, const report::PlaceClock& clock,
                                       const std::vector<report::SkyEntry>& events) {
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
  return next;
}

std::vector<Notification> ReminderScheduler::Tick(double nowJd, bool live, const ReminderSettings& s,
                                                  const report::PlaceClock& clock,
                                                  std::string_view placeName,
                                                  const std::vector<report::SkyEntry>& events) {
  if (!live) return {};
  if (!loaded_) {
    memory_ = ReadReminderMemory(store_);
    loaded_ = true;
  }
  ReminderDecision d = DueReminders(nowJd, live, s, memory_, clock, placeName, events);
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
