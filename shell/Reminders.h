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

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/SkyEvents.h"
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
inline constexpr std::uint32_t kRemindAll = (1u << 6) - 1;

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

struct ReminderSettings {
  std::uint32_t kinds = 0;  // none by default
  ReminderLead lead = ReminderLead::AtEvent;
  int eveningMinutes = kDefaultEveningMinutes;  // 0 ... 1439, local minutes after midnight
  friend bool operator==(const ReminderSettings&, const ReminderSettings&) = default;
};

// "reminders": 12 bytes, three uint32 little-endian: the kinds bit set, the
// lead (0 at the event, 1 an hour before, 2 a day before, 3 the evening
// before) and the evening's local minutes after midnight (0 ... 1439).
inline constexpr std::string_view kValueReminders = "reminders";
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

// What the scheduler remembers across ticks and restarts.
struct ReminderMemory {
  std::optional<double> mark;         // the newest instant reminded or passed over
  std::vector<RemindedEvent> events;  // the last kRememberedEvents, the oldest first
  friend bool operator==(const ReminderMemory&, const ReminderMemory&) = default;
};

// "remindedevents": 16 bytes an event, at most kRememberedEvents, the oldest
// first: uint32 kind, uint32 index (little-endian), IEEE 754 double
// (little-endian) JD (UT).
inline constexpr std::string_view kValueRemindedEvents = "remindedevents";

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

// Through the store (defaults / nullopt when missing or malformed); each
// write is one all-or-nothing commit.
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
// ReminderEvents), in time order; `memory` what is remembered.
ReminderDecision DueReminders(double nowJd, bool live, const ReminderSettings& s,
                              const ReminderMemory& memory, const report::PlaceClock& clock,
                              std::string_view placeName, const std::vector<report::SkyEntry>& events);

// The next reminder's instant after `nowJd`, for the host's timer; nullopt
// when none in the list.
std::optional<double> NextReminderTime(double nowJd, const ReminderSettings& s,
                                       const ReminderMemory& memory, const report::PlaceClock& clock,
                                       const std::vector<report::SkyEntry>& events);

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
                                 const std::vector<report::SkyEntry>& events);
  std::optional<double> Mark() const { return memory_.mark; }
  const ReminderMemory& Memory() const { return memory_; }
  bool LastCommitFailed() const { return commitFailed_; }

 private:
  platform::SettingsStore& store_;
  bool loaded_ = false, commitFailed_ = false;
  ReminderMemory memory_;
};

}  // namespace shell
