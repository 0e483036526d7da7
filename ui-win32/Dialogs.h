#pragma once
// The dialogs of the program, modal on the main window, each a dialog
// procedure over a template of quillet.rc and the shared dialog logic.

#include <functional>

#include "location/ObserverLocation.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"
#include "report/ICalendar.h"
#include "report/StringTable.h"
#include "shell/RemindersForm.h"

struct HWND__;

namespace win32ui {

// "Set &Time..." (dialog 6000): true after OK, with the working instant (JD,
// UT) in *instant; false after Cancel or closing, *instant untouched.
bool RunSetTimeDialog(HWND__* owner, double displayInstant, platform::Clock& clock,
                      report::TextRing& text, double* instant);

// "Set &Location" (dialog 170) over location::LocationDialog: true after a
// commit (the place and the settings are written), false after Cancel.
bool RunSelectLocationDialog(HWND__* owner, location::ObserverLocation& place,
                             platform::SettingsStore& store, platform::SystemZone& zone);

// Export Calendar's questions (dialog 7000), opened on `initial`: true
// after OK with the choice in *choice; false after Cancel, *choice untouched.
bool RunExportCalendarDialog(HWND__* owner, const report::CalendarChoice& initial,
                             report::CalendarChoice* choice);

// "Re&minders..." (dialog 7200), opened on `current`: true after OK with
// the settings in *chosen; false after Cancel. Its last line says what
// shows a reminder here (`channel`), or that nothing can.
bool RunRemindersDialog(HWND__* owner, const shell::ReminderSettings& current, shell::NotificationChannel channel,
                        shell::ReminderSettings* chosen);

// "&About..." (dialog 100).
void RunAboutDialog(HWND__* owner);

// Called with each dialog's window once it is initialised (the dialog's
// resource id as the second argument); tests drive the dialogs through it.
// Empty in the program.
void SetDialogHook(std::function<void(HWND__*, int)> hook);

}  // namespace win32ui
