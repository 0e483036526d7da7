#pragma once
// The dialogs' fields by name, for both desktop programs: the name each
// goes by (the Qt program's object names, by which its tests find them)
// and, where the field cannot take its label's, the name assistive
// technology reads: a drop-down list is otherwise named by the row it shows,
// the hemisphere lists have no label of their own, and a radio button's
// label runs into the field after it.

#include <string_view>

#include "shell/RemindersForm.h"

namespace shell {

struct DialogFieldName {
  std::string_view id;                // "latitude"
  std::string_view accessibleName{};  // "" = its label's
};

namespace field {

// The buttons every dialog has.
inline constexpr DialogFieldName kOk{"ok"};
inline constexpr DialogFieldName kCancel{"cancel"};

// About.
inline constexpr DialogFieldName kAboutDialog{"about"};
inline constexpr DialogFieldName kAboutBand{"aboutBand"};  // the black band at the top
inline constexpr DialogFieldName kAboutName{"aboutName"};
inline constexpr DialogFieldName kAboutIcon{"aboutIcon"};

// Select location.
inline constexpr DialogFieldName kSelectLocationDialog{"selectLocation"};
inline constexpr DialogFieldName kSelect{"select"};  // radio "Select:"
inline constexpr DialogFieldName kDefine{"define"};  // radio "Define:"
inline constexpr DialogFieldName kCityList{"cityList", "City"};
inline constexpr DialogFieldName kPlaceName{"placeName"};
inline constexpr DialogFieldName kLatitude{"latitude"};
inline constexpr DialogFieldName kLatitudeSide{"latitudeSide", "Latitude north or south"};
inline constexpr DialogFieldName kLongitude{"longitude"};
inline constexpr DialogFieldName kLongitudeSide{"longitudeSide", "Longitude east or west"};
inline constexpr DialogFieldName kDeclination{"declination"};
inline constexpr DialogFieldName kDeclinationSide{"declinationSide",
                                                  "Magnetic declination east or west"};
inline constexpr DialogFieldName kHeight{"height"};
inline constexpr DialogFieldName kZoneList{"zoneList", "Time zone"};
inline constexpr DialogFieldName kDaylightSaving{"daylightSaving"};  // the three hidden check boxes
inline constexpr DialogFieldName kShowDaylight{"showDaylight"};
inline constexpr DialogFieldName kShowUt{"showUt"};
inline constexpr DialogFieldName kReason{"reason"};  // why an OK refused a field

// Set Universal Time.
inline constexpr DialogFieldName kSetTimeDialog{"setTime"};
inline constexpr DialogFieldName kYear{"year"};
inline constexpr DialogFieldName kMonth{"month", "Month"};
inline constexpr DialogFieldName kDay{"day"};
inline constexpr DialogFieldName kHour{"hour"};
inline constexpr DialogFieldName kMinute{"minute"};
inline constexpr DialogFieldName kSecond{"second"};
inline constexpr DialogFieldName kNow{"now"};
inline constexpr DialogFieldName kJulian{"julian"};  // read with its number as it changes

// Export Calendar: the year after "The &year:", the reminder list (a
// drop-down list is otherwise named by the row it shows).
inline constexpr DialogFieldName kCalendarYear{"calendarYear", "Year"};
inline constexpr DialogFieldName kCalendarReminder{"calendarReminder", "Reminder before each event"};

// Reminders: the time after "The evening &before at".
inline constexpr DialogFieldName kEveningTime{"eveningTime", kEveningFieldName};
// Reminders: the Sun's minutes before ("[30] minutes before").
inline constexpr DialogFieldName kSunLead{"sunLead", kSunLeadFieldName};

}  // namespace field
}  // namespace shell
