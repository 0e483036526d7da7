#pragma once
// Export Calendar's questions without their toolkit: the texts, the order
// of the choices and the reminders offered before each event. Both desktop
// programs build their dialogs from these.

#include <array>
#include <string_view>

namespace shell {

inline constexpr std::string_view kCalendarTitle = "Export Calendar";
// The range: a radio button each, the year field after the second.
inline constexpr std::string_view kCalendarTwelveMonths = "The next &12 months";
inline constexpr std::string_view kCalendarWholeYear = "The &year:";
// What to add, a check box each, in this order.
inline constexpr std::string_view kCalendarRiseSet = "Add daily &rises and sets";
inline constexpr std::string_view kCalendarSunHours = "Add the &golden and blue hours";
inline constexpr std::string_view kCalendarTwilight = "Add dawn and dusk of the &twilights";
// The reminder list, after its label.
inline constexpr std::string_view kCalendarReminder = "Re&minder before each event:";

struct CalendarReminderChoice {
  int minutes;  // 0: none
  std::string_view label;
};
// The reminder list's rows, in this order.
inline constexpr std::array<CalendarReminderChoice, 5> kCalendarReminders{{
    {0, "None"},
    {10, "10 minutes"},
    {30, "30 minutes"},
    {60, "1 hour"},
    {24 * 60, "1 day"},
}};

// The row of kCalendarReminders that shows `minutes`; a lead the list
// does not offer shows as None (row 0).
constexpr int CalendarReminderRow(int minutes) {
  for (std::size_t i = 0; i < kCalendarReminders.size(); ++i)
    if (kCalendarReminders[i].minutes == minutes) return static_cast<int>(i);
  return 0;
}

// The minutes of row `row`; none for a row outside the list.
constexpr int CalendarReminderMinutes(int row) {
  return row >= 0 && row < static_cast<int>(kCalendarReminders.size()) ? kCalendarReminders[row].minutes
                                                                       : 0;
}

}  // namespace shell
