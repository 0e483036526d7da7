#pragma once
// The reminder scheduler: which sky events remind, when, and which
// reminders are due at an instant. Pure: given the instant, the settings,
// the last event reminded and the event list, it says what to notify and
// what to remember; the host shows the notification and commits the mark.
//
// Rules:
// - only in live mode (a displayed instant the user set reminds of nothing);
// - each event reminds once: the mark is the instant (JD, UT) of the last
//   event reminded or passed over, and only events after it remind;
// - a reminder whose time passed less than kCatchUpDays ago (after a sleep,
//   at a start, after the clock was set forward) is shown once; older ones
//   are passed over without a notification;
// - a clock set back shows nothing again until it passes the mark (a mark
//   more than kImplausibleMarkDays ahead of the clock is from a clock that
//   was wrong and counts as no mark);
// - "the evening before at HH:MM" is that wall-clock time of the place's own
//   clock on the local date before the event's, whatever summer time does in
//   between; "a day before" is 24 hours before.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "location/ObserverLocation.h"
#include "platform/SettingsStore.h"
#include "report/PlaceClock.h"
#include "report/SkyEvents.h"

namespace shell {

// Which events remind: a bit set.
inline constexpr std::uint32_t kRemindFullMoon = 1u << 0;
inline constexpr std::uint32_t kRemindNewMoon = 1u << 1;
inline constexpr std::uint32_t kRemindQuarters = 1u << 2;   // first and last quarter
inline constexpr std::uint32_t kRemindEclipse = 1u << 3;    // lunar or solar, seen from the place
inline constexpr std::uint32_t kRemindSupermoon = 1u << 4;  // a full moon marked supermoon
inline constexpr std::uint32_t kRemindSeasons = 1u << 5;    // equinoxes and solstices
inline constexpr std::uint32_t kRemindAll = (1u << 6) - 1;

enum class ReminderLead : std::uint32_t { AtEvent = 0, HourBefore = 1, DayBefore = 2, EveningBefore = 3 };

inline constexpr double kCatchUpDays = 0.25;            // six hours
inline constexpr double kImplausibleMarkDays = 366.0;   // a mark this far ahead of the clock is ignored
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

platform::SettingsBytes EncodeReminderSettings(const ReminderSettings& s);
// nullopt for anything but 12 bytes or a field out of range.
std::optional<ReminderSettings> DecodeReminderSettings(const platform::SettingsBytes& bytes);
platform::SettingsBytes EncodeReminded(double eventJd);
// nullopt for anything but 8 bytes or a JD outside the supported years.
std::optional<double> DecodeReminded(const platform::SettingsBytes& bytes);

// Through the store (defaults / nullopt when missing or malformed); each
// write is one all-or-nothing commit.
ReminderSettings ReadReminderSettings(platform::SettingsStore& store);
bool WriteReminderSettings(platform::SettingsStore& store, const ReminderSettings& s);
std::optional<double> ReadReminded(platform::SettingsStore& store);
bool WriteReminded(platform::SettingsStore& store, double eventJd);

// True when the event reminds under `kinds`.
bool Reminds(const report::SkyEntry& e, std::uint32_t kinds);

// The instant (JD, UT) of the reminder of an event at `eventJd`.
double ReminderTime(const ReminderSettings& s, const report::PlaceClock& clock, double eventJd);

struct Notification {
  std::string summary;  // "Full moon (supermoon)", "Total lunar eclipse"
  std::string body;     // "2026-12-24 05:43 AEDT at Sydney, in 1 hour 0 minutes"
  int iconIndex = 0;    // the phase icon of the Moon's age at the event, 0 ... 29
  double eventJd = 0.0, reminderJd = 0.0;
};

struct ReminderDecision {
  std::vector<Notification> notify;  // in time order
  std::optional<double> remember;    // the new mark to commit, when it moved
};

// The reminders due at `nowJd` (UT). `events` is the list around now (see
// ReminderEvents), in time order; `mark` the stored last event.
ReminderDecision DueReminders(double nowJd, bool live, const ReminderSettings& s, std::optional<double> mark,
                              const report::PlaceClock& clock, std::string_view placeName,
                              const std::vector<report::SkyEntry>& events);

// The next reminder's instant after `nowJd`, for the host's timer; nullopt
// when none in the list.
std::optional<double> NextReminderTime(double nowJd, const ReminderSettings& s, std::optional<double> mark,
                                       const report::PlaceClock& clock,
                                       const std::vector<report::SkyEntry>& events);

// The events a scheduler needs around `nowJd`: from 32 days back (so the
// new moon before every event that can still remind is there for its
// icon) to 45 days on. Compute it once a day, not at every tick.
std::vector<report::SkyEntry> ReminderEvents(double nowJd, const location::ObserverLocation& place);

// The scheduler of a running program: the mark in memory (read from the
// store at the first tick), each tick's due reminders, and the moved mark
// committed to the store. A commit that fails keeps the mark in memory, so
// this run never repeats a reminder; the store says why it failed.
class ReminderScheduler {
 public:
  explicit ReminderScheduler(platform::SettingsStore& store) : store_(store) {}
  std::vector<Notification> Tick(double nowJd, bool live, const ReminderSettings& s, const report::PlaceClock& clock,
                                 std::string_view placeName, const std::vector<report::SkyEntry>& events);
  std::optional<double> Mark() const { return mark_; }
  bool LastCommitFailed() const { return commitFailed_; }

 private:
  platform::SettingsStore& store_;
  bool loaded_ = false, commitFailed_ = false;
  std::optional<double> mark_;
};

}  // namespace shell
