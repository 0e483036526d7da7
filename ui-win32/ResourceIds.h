#pragma once
// Resource and command ids of the Win32 program, shared by quillet.rc and
// the code. Plain #defines, so the resource compiler reads them too; the
// command ids are the menu model's.

// Icons, dialogs (the menus are built from shell/MenuModel).
#define IDI_WINDOW 131
#define IDI_PROGRAM 171
#define IDD_ABOUT 100
#define IDD_SELECT_LOCATION 170
#define IDD_SET_TIME 6000
#define IDD_EXPORT_CALENDAR 7000
#define IDD_COMING_UP 7100
#define IDD_REMINDERS 7200

// Menu and keyboard commands: the shell's menu model's ids under the names
// the Win32 code uses (the resource compiler needs none of them: the menus
// and the keyboard table are built from the model at run time).
#ifndef RC_INVOKED
#include "shell/MenuModel.h"
inline constexpr int IDM_COPY_CLIENT = shell::command::kCopyClient;
inline constexpr int IDM_COPY_WINDOW = shell::command::kCopyWindow;
inline constexpr int IDM_COPY_TEXT = shell::command::kCopyText;
inline constexpr int IDM_HELP = shell::command::kHelp;
inline constexpr int IDM_START_AT_LOGIN = shell::command::kStartAtLogin;
inline constexpr int IDM_PUT_AWAY = shell::command::kPutAway;
inline constexpr int IDM_EXPORT_CALENDAR = shell::command::kExportCalendar;
inline constexpr int IDM_PAUSE = shell::command::kPause;
inline constexpr int IDM_RUN = shell::command::kRun;
inline constexpr int IDM_SET_TIME = shell::command::kSetTime;
inline constexpr int IDM_ABOUT = shell::command::kAbout;
inline constexpr int IDM_EXIT = shell::command::kExit;
inline constexpr int IDM_OPEN = shell::command::kOpen;
inline constexpr int IDM_TRAY_EXIT = shell::command::kTrayExit;
inline constexpr int IDM_SET_LOCATION = shell::command::kSetLocation;
inline constexpr int IDM_SUPERFAST = shell::command::kSuperFast;
inline constexpr int IDM_FAST_FORWARD = shell::command::kFastForward;
inline constexpr int IDM_HIGH_CONTRAST = shell::command::kHighContrast;
inline constexpr int IDM_COMING_UP = shell::command::kComingUp;
inline constexpr int IDM_REMINDERS = shell::command::kReminders;
inline constexpr int IDM_PLACE_CLOCK = shell::command::kPlaceClock;
inline constexpr int IDM_MOON_AS_SEEN = shell::command::kMoonAsSeen;
#endif

// About box.
#define IDC_ABOUT_BAND 1006
#define IDC_ABOUT_NAME 1007
#define IDC_ABOUT_ICON 116

// Select location.
#define IDC_SELECT 1002
#define IDC_DEFINE 1006
#define IDC_CITY_LIST 1009
#define IDC_LATITUDE 1010
#define IDC_LONGITUDE 1011
#define IDC_LATITUDE_SIDE 1012
#define IDC_LONGITUDE_SIDE 1013
#define IDC_ZONE_LIST 1014
#define IDC_DAYLIGHT_SAVING 1015
#define IDC_SHOW_DAYLIGHT 1016
#define IDC_SHOW_UT 1017
#define IDC_DECLINATION 1018
#define IDC_DECLINATION_SIDE 1019
#define IDC_HEIGHT 1020
#define IDC_PLACE_NAME 1021
#define IDC_LOCATION_REASON 1022  // why an OK refused a field

// Set Universal Time.
#define IDC_YEAR 6001
#define IDC_MONTH 6003
#define IDC_DAY 6004
#define IDC_HOUR 6005
#define IDC_MINUTE 6006
#define IDC_SECOND 6007
#define IDC_NOW 6015
#define IDC_JULIAN 6016

// Export Calendar's questions.
#define IDC_CAL_TWELVE_MONTHS 7001
#define IDC_CAL_WHOLE_YEAR 7002
#define IDC_CAL_YEAR 7003
#define IDC_CAL_RISE_SET 7004
#define IDC_CAL_SUN_HOURS 7005
#define IDC_CAL_TWILIGHT 7006
#define IDC_CAL_REMINDER_LABEL 7007
#define IDC_CAL_REMINDER 7008

// Coming Up.
#define IDC_COMING_HEADER 7101
#define IDC_COMING_LIST 7102
#define IDC_COMING_COPY 7103
#define IDC_COMING_EXPORT 7104
#define IDC_COMING_DETAILS 7105

// Reminders: the six kinds, the four leads, the evening's time, the line
// saying nothing can show a reminder.
#define IDC_REM_FULL 7201
#define IDC_REM_NEW 7202
#define IDC_REM_QUARTERS 7203
#define IDC_REM_ECLIPSE 7204
#define IDC_REM_SUPERMOON 7205
#define IDC_REM_SEASONS 7206
#define IDC_REM_AT_EVENT 7211
#define IDC_REM_HOUR 7212
#define IDC_REM_DAY 7213
#define IDC_REM_EVENING 7214
#define IDC_REM_EVENING_TIME 7215
#define IDC_REM_NOTE 7216
#define IDC_REM_INTRO 7217
#define IDC_REM_WHEN 7218
#define IDC_REM_HINT 7219
// The Sun's six kinds (shell::kSunReminderKinds order), their minutes
// before, the minutes' label and hint, and their group box.
#define IDC_REM_MORNING_GOLDEN 7221
#define IDC_REM_SUNRISE 7222
#define IDC_REM_EVENING_GOLDEN 7223
#define IDC_REM_SUNSET 7224
#define IDC_REM_EVENING_BLUE 7225
#define IDC_REM_CIVIL_DUSK 7226
#define IDC_REM_SUN_LEAD 7227
#define IDC_REM_SUN_LEAD_LABEL 7228
#define IDC_REM_SUN_HINT 7229
#define IDC_REM_SUN 7230
