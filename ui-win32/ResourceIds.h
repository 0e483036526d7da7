#pragma once
// Resource and command ids of the Win32 program, shared by quillet.rc and
// the code. Plain #defines, so the resource compiler reads them too.

// Icons, dialogs (the menus are built from shell/MenuModel).
#define IDI_WINDOW 131
#define IDI_PROGRAM 171
#define IDD_ABOUT 100
#define IDD_SELECT_LOCATION 170
#define IDD_SET_TIME 6000
#define IDD_EXPORT_CALENDAR 7000
#define IDD_COMING_UP 7100
#define IDD_REMINDERS 7200
#define IDA_MAIN 200  /* keyboard accelerators */

// Menu and keyboard commands.
#define IDM_COPY_CLIENT 2050
#define IDM_COPY_WINDOW 2051
#define IDM_COPY_TEXT 2052
#define IDM_HELP 40004
#define IDM_START_AT_LOGIN 40011
#define IDM_PUT_AWAY 40012
#define IDM_EXPORT_CALENDAR 40013
#define IDM_PAUSE 3060
#define IDM_RUN 3070
#define IDM_SET_TIME 3090
#define IDM_ABOUT 4050
#define IDM_EXIT 1050
#define IDM_OPEN 40001
#define IDM_TRAY_EXIT 40002
#define IDM_SET_LOCATION 40008
#define IDM_SUPERFAST 40009
#define IDM_FAST_FORWARD 40010
#define IDM_HIGH_CONTRAST 40023  // "&Options" > "&High Contrast Colours"
#define IDM_COMING_UP 40024
#define IDM_REMINDERS 40025
#define IDM_PLACE_CLOCK 40026
#define IDM_MOON_AS_SEEN 40027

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
