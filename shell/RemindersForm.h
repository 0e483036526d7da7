#pragma once
// The Reminders dialog and the Coming Up window without their toolkit: the
// texts, the check boxes' and radio buttons' order, the evening time's and
// the Sun's minutes' fields' reading and what the dialog says when nothing
// can show a reminder. Both desktop programs build their windows from these.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/Reminders.h"

namespace shell {

// How a reminder reaches the user, best first.
enum class NotificationChannel {
  Desktop,      // the desktop's notifications (D-Bus on Linux, the balloon/toast on Windows)
  TrayMessage,  // the tray icon's own message
  None,         // nothing can show one
};

inline constexpr std::string_view kRemindersTitle = "Reminders";

struct ReminderKindChoice {
  std::uint32_t bit;
  std::string_view label;  // with '&' before the access key
};
// The check boxes, in this order.
inline constexpr std::array<ReminderKindChoice, 6> kReminderKinds{{
    {kRemindFullMoon, "&Full moon"},
    {kRemindNewMoon, "&New moon"},
    {kRemindQuarters, "First and last &quarter"},
    {kRemindEclipse, "An &eclipse seen from here"},
    {kRemindSupermoon, "A &supermoon"},
    {kRemindSeasons, "Equinoxes and so&lstices"},
}};

// The Sun's check boxes, in this order (the order of the day), two a row
// under the title with the minutes before them.
inline constexpr std::array<ReminderKindChoice, 6> kSunReminderKinds{{
    {kRemindMorningGolden, "M&orning golden hour"},
    {kRemindSunrise, "Sun&rise"},
    {kRemindEveningGolden, "Evening &golden hour"},
    {kRemindSunset, "Sunse&t"},
    {kRemindEveningBlue, "Evening bl&ue hour"},
    {kRemindCivilDusk, "&Civil dusk"},
}};

struct ReminderLeadChoice {
  ReminderLead lead;
  std::string_view label;
};
// The radio buttons, in this order; the last one has the time field after it.
inline constexpr std::array<ReminderLeadChoice, 4> kReminderLeads{{
    {ReminderLead::AtEvent, "At the e&vent"},
    {ReminderLead::HourBefore, "An &hour before"},
    {ReminderLead::DayBefore, "A &day before"},
    {ReminderLead::EveningBefore, "The evening &before at"},
}};

inline constexpr std::string_view kRemindersIntro = "Remind me of:";
inline constexpr std::string_view kRemindersWhen = "When:";
inline constexpr std::string_view kEveningHint = "(the place's own clock, HH:MM)";
// The evening time field's name for assistive technology (its radio
// button's label runs into it: "The evening before at").
inline constexpr std::string_view kEveningFieldName = "Evening time";

// The Sun's part: its title, the minutes field with its label after it
// and the hint ("The Sun, every day: [30] minutes before (0 to 240)"), then
// its check boxes. The field is read only when one of them is chosen.
inline constexpr std::string_view kSunRemindersTitle = "The Sun, every day:";
inline constexpr std::string_view kSunLeadLabel = "&minutes before";
inline constexpr std::string_view kSunLeadHint = "(0 to 240)";
static_assert(kMaxSunLeadMinutes == 240, "the hint names the largest lead");
// The minutes field's name for assistive technology (its label follows it).
inline constexpr std::string_view kSunLeadFieldName = "Minutes before the Sun's events";

// "30" of minutes.
std::string SunLeadText(int minutes);
// "30", " 5 ", "240" -> minutes; nullopt for anything else (digits only,
// 0 ... kMaxSunLeadMinutes).
std::optional<int> ParseSunLead(std::string_view text);

// "20:00" of local minutes after midnight.
std::string EveningText(int minutes);
// "20:00", "8:05", " 07:30 " -> minutes after midnight; nullopt for
// anything else (hours 0 ... 23, minutes 00 ... 59, two minute digits).
std::optional<int> ParseEvening(std::string_view text);

// The line under the choices: what shows a reminder here, or that nothing
// can ("" never: every channel has its line).
std::string_view ChannelNote(NotificationChannel channel);

// The fields OK can refuse.
enum class ReminderField { None, EveningTime, SunLead };

// What OK does with the fields: the settings, or the text of the field's
// problem (the evening time is read only when that lead is chosen, the
// Sun's minutes only when one of its kinds is).
struct ReminderFormResult {
  std::optional<ReminderSettings> settings;
  std::string problem;                        // "" when settings is set
  ReminderField field = ReminderField::None;  // the one with the problem
};
ReminderFormResult ReadReminderForm(std::uint32_t kinds, ReminderLead lead, std::string_view eveningText,
                                    std::string_view sunLeadText, const ReminderSettings& current);
// The Sun's minutes kept as they are.
ReminderFormResult ReadReminderForm(std::uint32_t kinds, ReminderLead lead, std::string_view eveningText,
                                    const ReminderSettings& current);

// The line under the choices while the dialog is open: the channel's note,
// or the problem an OK found. The problem stays while the fields still have
// it and goes as soon as they are valid (the time corrected, or another
// choice that does not read the time), not only at the next OK; typing
// alone never brings one up.
class RemindersNote {
 public:
  explicit RemindersNote(NotificationChannel channel) : channel_(channel) {}
  // OK read the fields: their problem shows, or none does.
  void Ok(const ReminderFormResult& fields) {
    problem_ = fields.settings ? std::string() : fields.problem;
  }
  // A field or a choice changed: a problem shown goes once the fields are
  // valid, and follows them while they are not.
  void Changed(const ReminderFormResult& fields) {
    if (!problem_.empty()) Ok(fields);
  }
  bool problemShown() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }  // "" when none shows
  // What the line says now.
  std::string_view text() const {
    return problem_.empty() ? ChannelNote(channel_) : std::string_view(problem_);
  }

 private:
  NotificationChannel channel_;
  std::string problem_;
};

// The Coming Up window.
inline constexpr std::string_view kComingUpTitle = "Coming Up";
inline constexpr std::string_view kComingUpListName = "Events";  // the list, to assistive technology
// The list's columns, in this order: when / name / in / details / an
// eclipse's local start, maximum and end.
inline constexpr std::array<std::string_view, 5> kComingUpColumns{"When", "Event", "In", "Details",
                                                                  "Seen here"};
inline constexpr std::string_view kComingUpCopy = "&Copy";
inline constexpr std::string_view kComingUpExport = "&Export Calendar...";
inline constexpr std::string_view kComingUpClose = "Close";
// The line above the list: "At Sydney, in the place's own clock (Australia/Sydney)".
std::string ComingUpHeading(std::string_view placeName, std::string_view zoneName);

}  // namespace shell
