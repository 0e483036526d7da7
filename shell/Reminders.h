#pragma once
// The reminder scheduler: which sky events remind, when, and which
// reminders are due at an instant. Pure: given the instant, the settings,
// what it remembers (the mark and the last events) and the event list, it
// says what to notify and what to remember; the host shows the
// notification and commits the memory.
//
// Rules:
// - only in live mode (a displayed instant the user set reminds of nothing);
// - each event reminds once: the mark is the instant (JD, UT) of the last
//   event reminded or passed over, and only events after it remind; the
//   last kRememberedEvents events reminded or passed over are remembered
//   by what they are too, and never remind again, whatever the clock does;
// - a reminder whose time passed less than kCatchUpDays ago (after a sleep,
//   at a start, after the clock was set forward) is shown once; older ones
//   are passed over without a notification;
// - a clock set back a little shows nothing again until it passes the mark;
//   a mark further ahead of the clock than the longest lead and
//   kImplausibleMarkDays (a clock that was set ahead and back) is replaced
//   by the clock's instant, so the events from now on remind at their time;
// - a solar eclipse seen from the place reminds from its first contact here
//   (at it, an hour, a day or the evening before), the instant a watcher
//   needs; every other event from its instant;
// - "the evening before at HH:MM" is that wall-clock time of the place's own
//   clock on the local date before the event's, whatever summer time does in
//   between; "a day before" is 24 hours before.
//
// The Sun's daily events (sunrise, sunset, civil dusk, the start of the
// morning and evening golden hours and of the evening blue hour) keep the
// same rules with a mark and a list of their own, and one lead in minutes
// before the minute the event shows: each local day's event reminds once;
// a Sun reminder is caught up only while its event is still to come (an
// instant until its minute has passed, an hour until it ends); a day
// without the event (the midnight sun, the polar night) has nothing to
// remind of.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/SkyEvents.h"
#include "astro/Calendar.h"
#include "location/ObserverLocation.h"
#include "platform/SettingsStore.h"
#include "report/PlaceClock.h"

namespace shell {

// Which events remind: a bit set.
inline constexpr std::uint32_t kRemindFullMoon = 1u << 0;
inline constexpr std::uint32_t kRemindNewMoon = 1u << 1;
inline constexpr std::uint32_t kRemindQuarters = 1u << 2;   // first and last quarter
inline constexpr std::uint32_t kRemindEclipse = 1u << 3;    // lunar or solar, seen from the place
inline constexpr std::uint32_t kRemindSupermoon = 1u << 4;  // a full moon marked supermoon
inline constexpr std::uint32_t kRemindSeasons = 1u << 5;    // equinoxes and solstices
// The Sun's, every day (bits an older program masks off, keeping the rest).
inline constexpr std::uint32_t kRemindMorningGolden = 1u << 6;  // the morning golden hour's start
inline constexpr std::uint32_t kRemindSunrise = 1u << 7;
inline constexpr std::uint32_t kRemindEveningGolden = 1u << 8;  // the evening golden hour's start
inline constexpr std::uint32_t kRemindSunset = 1u << 9;
inline constexpr std::uint32_t kRemindEveningBlue = 1u << 10;  // the evening blue hour's start
inline constexpr std::uint32_t kRemindCivilDusk = 1u << 11;
inline constexpr std::uint32_t kRemindSky = (1u << 6) - 1;  // the Moon's, the eclipses, the seasons
inline constexpr std::uint32_t kRemindSun = ((1u << 12) - 1) & ~kRemindSky;
inline constexpr std::uint32_t kRemindAll = kRemindSky | kRemindSun;

enum class ReminderLead : std::uint32_t {
  AtEvent = 0,
  HourBefore = 1,
  DayBefore = 2,
  EveningBefore = 3
};

inline constexpr double kCatchUpDays = 0.25;  // six hours
inline constexpr double kImplausibleMarkDays =
    1.0;  // beyond the lead: a mark this far ahead is replaced
inline constexpr std::size_t kRememberedEvents =
    32;  // events remembered by what they are (a list's worth twice)
inline constexpr int kDefaultEveningMinutes = 20 * 60;  // 20:00
inline constexpr int kDefaultSunLeadMinutes = 30;
inline constexpr int kMaxSunLeadMinutes = 240;  // four hours

struct ReminderSettings {
  std::uint32_t kinds = 0;                      // none by default
  ReminderLead lead = ReminderLead::AtEvent;    // of the kinds of kRemindSky
  int eveningMinutes = kDefaultEveningMinutes;  // 0 ... 1439, local minutes after midnight
  int sunLeadMinutes = kDefaultSunLeadMinutes;  // the Sun's kinds: 0 ... kMaxSunLeadMinutes before
  friend bool operator==(const ReminderSettings&, const ReminderSettings&) = default;
};

// "reminders": 12 bytes, three uint32 little-endian: the kinds bit set, the
// lead (0 at the event, 1 an hour before, 2 a day before, 3 the evening
// before) and the evening's local minutes after midnight (0 ... 1439).
inline constexpr std::string_view kValueReminders = "reminders";
// "sunlead": 4 bytes, uint32 little-endian: the minutes before the Sun's
// events (0 ... kMaxSunLeadMinutes); the default when missing (settings
// stored before the Sun's kinds) or malformed.
inline constexpr std::string_view kValueSunLead = "sunlead";
// "reminded": 8 bytes, the IEEE 754 double (little-endian) JD (UT) of the
// last event reminded or passed over.
inline constexpr std::string_view kValueReminded = "reminded";

// One event reminded or passed over: its kind (0 phase, 1 equinox or
// solstice, 4 lunar eclipse, 5 solar eclipse), its quarter or season, and
// its instant (JD, UT). Two events are the same when these agree, the
// instants within a day (events of one kind and index are weeks apart; a
// model's small change to an instant keeps the event).
struct RemindedEvent {
  std::uint32_t kind = 0, index = 0;
  double jd = 0.0;
  friend bool operator==(const RemindedEvent&, const RemindedEvent&) = default;
};
RemindedEvent RemindedEventOf(const report::SkyEntry& e);
bool SameEvent(const RemindedEvent& a, const RemindedEvent& b);

// The Sun's events, each of one local date of the place.
enum class SunEventKind : std::uint32_t {
  MorningGolden = 0,  // the morning golden hour starts (the Sun up through -4 degrees)
  Sunrise = 1,
  EveningGolden = 2,  // the evening golden hour starts (down through +6 degrees)
  Sunset = 3,
  EveningBlue = 4,  // the evening blue hour starts (down through -4 degrees)
  CivilDusk = 5,    // down through -6 degrees
};
inline constexpr std::uint32_t kSunEventKinds = 6;
std::uint32_t SunKindBit(SunEventKind kind);
// "Sunrise", "Morning golden hour", ...
std::string_view SunEventName(SunEventKind kind);
// True for the golden and blue hours (a start, with an end).
bool IsSunPeriod(SunEventKind kind);

struct SunEvent {
  SunEventKind kind = SunEventKind::Sunset;
  astro::CalendarDate date;     // the local date it belongs to (an hour: the one it starts in)
  double jd = 0.0;              // JD (UT): the instant, or the hour's start
  std::optional<double> endJd;  // an hour's end, when it ends by the next local day's end
  friend bool operator==(const SunEvent& a, const SunEvent& b) {
    return a.kind == b.kind && a.date.year == b.date.year && a.date.month == b.date.month &&
           a.date.day == b.date.day && a.jd == b.jd && a.endJd == b.endJd;
  }
};

// The Sun's events of the local dates from the one before `nowJd` to the
// one two days after it, in time order: sunrise and sunset as the almanac's
// days give them (its first rise and first set of the date, the rows' model
// and day search), civil dusk (the last going down through -6 degrees) and
// the hours as ComputeSunHoursDays gives them. Compute it once a day.
std::vector<SunEvent> SunReminderEvents(double nowJd, const report::PlaceClock& clock,
                                        const location::ObserverLocation& place);

// A Sun event as remembered: its kind, its local date's Julian day number
// (the date's noon, JD) and its instant. Two are the same when kind and
// date agree: one a day of each kind.
RemindedEvent RemindedSunEventOf(const SunEvent& e);
bool SameSunEvent(const RemindedEvent& a, const RemindedEvent& b);

// What the scheduler remembers across ticks and restarts.
struct ReminderMemory {
  std::optional<double> mark;         // the newest instant reminded or passed over
  std::vector<RemindedEvent> events;  // the last kRememberedEvents, the oldest first
  // The same for the Sun's events.
  std::optional<double> sunMark = std::nullopt;
  std::vector<RemindedEvent> sunEvents = {};
  friend bool operator==(const ReminderMemory&, const ReminderMemory&) = default;
};

// "remindedevents": 16 bytes an event, at most kRememberedEvents, the oldest
// first: uint32 kind, uint32 index (little-endian), IEEE 754 double
// (little-endian) JD (UT).
inline constexpr std::string_view kValueRemindedEvents = "remindedevents";
// "sunreminded" and "sunremindedevents": the Sun's mark and events, laid out
// as "reminded" and "remindedevents" (kind: SunEventKind, index: the local
// date's Julian day number).
inline constexpr std::string_view kValueSunReminded = "sunreminded";
inline constexpr std::string_view kValueSunRemindedEvents = "sunremindedevents";

platform::SettingsBytes EncodeReminderSettings(const ReminderSettings& s);
// nullopt for anything but 12 bytes or a field out of range.
std::optional<ReminderSettings> DecodeReminderSettings(const platform::SettingsBytes& bytes);
platform::SettingsBytes EncodeReminded(double eventJd);
// nullopt for anything but 8 bytes or a JD outside the supported years.
std::optional<double> DecodeReminded(const platform::SettingsBytes& bytes);
platform::SettingsBytes EncodeRemindedEvents(const std::vector<RemindedEvent>& events);
// Empty for a length not a multiple of 16 or beyond kRememberedEvents, or
// any field out of range.
std::vector<RemindedEvent> DecodeRemindedEvents(const platform::SettingsBytes& bytes);
// The same for the Sun's list.
std::vector<RemindedEvent> DecodeRemindedSunEvents(const platform::SettingsBytes& bytes);

// Through the store (defaults / nullopt when missing or malformed; the
// Sun's lead apart from the rest); each write is one all-or-nothing commit
// ("reminders" and "sunlead" together).
ReminderSettings ReadReminderSettings(platform::SettingsStore& store);
bool WriteReminderSettings(platform::SettingsStore& store, const ReminderSettings& s);
std::optional<double> ReadReminded(platform::SettingsStore& store);
bool WriteReminded(platform::SettingsStore& store, double eventJd);
// The mark and the remembered events, read, and written in one commit.
ReminderMemory ReadReminderMemory(platform::SettingsStore& store);
bool WriteReminderMemory(platform::SettingsStore& store, const ReminderMemory& memory);

// True when the event reminds under `kinds`.
bool Reminds(const report::SkyEntry& e, std::uint32_t kinds);

// The instant (JD, UT) of the reminder of an event at `eventJd`.
double ReminderTime(const ReminderSettings& s, const report::PlaceClock& clock, double eventJd);
// The instant (JD, UT) an event's reminder counts from: a solar eclipse
// seen from the place at its first contact here, any other at its instant.
double ReminderInstant(const report::SkyEntry& e);
// The instant (JD, UT) of a Sun event's reminder: the lead's minutes before
// the minute the event shows (its nearest, as the lists write it), so
// "Sunset in 30 minutes (17:42)" comes at 17:12:00.
double SunReminderTime(const ReminderSettings& s, double eventJd);
// The instant (JD, UT) from which a Sun event's reminder is no longer shown:
// an instant's minute passed, an hour's end (without one, never: the
// catch-up's six hours still hold).
double SunEventOver(const SunEvent& e);

struct Notification {
  std::string summary;  // "Full moon (supermoon)", "Total lunar eclipse"
  std::string body;     // "2026-12-24 05:43 AEDT at Sydney, in 1 hour 0 minutes"
  int iconIndex = 0;    // the phase icon of the Moon's age at the event, 0 ... 29
  double eventJd = 0.0, reminderJd = 0.0;
};

struct ReminderDecision {
  std::vector<Notification> notify;        // in time order
  std::optional<ReminderMemory> remember;  // the new memory to commit, when it changed
};

// The reminders due at `nowJd` (UT). `events` is the list around now (see
// ReminderEvents), in time order, `sun` the Sun's (SunReminderEvents);
// `memory` what is remembered.
ReminderDecision DueReminders(double nowJd, bool live, const ReminderSettings& s,
                              const ReminderMemory& memory, const report::PlaceClock& clock,
                              std::string_view placeName, const std::vector<report::SkyEntry>& events,
                              const std::vector<SunEvent>& sun = {});

// The next reminder's instant after `nowJd`, for the host's timer; nullopt
// when none in the lists.
std::optional<double> NextReminderTime(double nowJd, const ReminderSettings& s,
                                       const ReminderMemory& memory, const report::PlaceClock& clock,
                                       const std::vector<report::SkyEntry>& events,
                                       const std::vector<SunEvent>& sun = {});

// The events a scheduler needs around `nowJd`: from 32 days back (so the
// new moon before every event that can still remind is there for its
// icon) to 45 days on. Compute it once a day, not at every tick.
std::vector<report::SkyEntry> ReminderEvents(double nowJd, const location::ObserverLocation& place);

// The scheduler of a running program: the memory (read from the store at
// the first tick), each tick's due reminders, and the changed memory
// committed to the store. A commit that fails keeps it in memory, so this
// run never repeats a reminder; the store says why it failed.
class ReminderScheduler {
 public:
  explicit ReminderScheduler(platform::SettingsStore& store) : store_(store) {}
  std::vector<Notification> Tick(double nowJd, bool live, const ReminderSettings& s,
                                 const report::PlaceClock& clock, std::string_view placeName,
                                 const std::vector<report::SkyEntry>& events,
                                 const std::vector<SunEvent>& sun = {});
  std::optional<double> Mark() const { return memory_.mark; }
  const ReminderMemory& Memory() const { return memory_; }
  bool LastCommitFailed() const { return commitFailed_; }

 private:
  platform::SettingsStore& store_;
  bool loaded_ = false, commitFailed_ = false;
  ReminderMemory memory_;
};

}  // namespace shell
