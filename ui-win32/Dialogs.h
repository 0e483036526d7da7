#pragma once
// The dialogs of the program, modal on the main window, each a dialog
// procedure over a template of quillet.rc and the shared dialog logic.

#include <functional>
#include <optional>
#include <string>

#include "almanac/ICalendar.h"
#include "location/ObserverLocation.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"
#include "report/StringTable.h"
#include "shell/RemindersForm.h"

struct HWND__;

namespace win32ui {

// "Set &Time..." (dialog 6000): the working instant (JD, UT) after OK;
// nothing after Cancel or closing.
std::optional<double> RunSetTimeDialog(HWND__* owner, double displayInstant, platform::Clock& clock,
                                       report::TextRing& text);

// "Set &Location" (dialog 170) over location::LocationDialog: true after a
// commit (the place and the settings are written), false after Cancel.
bool RunSelectLocationDialog(HWND__* owner, location::ObserverLocation& place,
                             platform::SettingsStore& store, platform::SystemZone& zone);

// Export Calendar's questions (dialog 7000), opened on `initial`: the
// choice after OK, nothing after Cancel.
std::optional<report::CalendarChoice> RunExportCalendarDialog(HWND__* owner,
                                                              const report::CalendarChoice& initial);

// "Re&minders..." (dialog 7200), opened on `current`: the settings after
// OK, nothing after Cancel. Its last line says what shows a reminder here
// (`channel`), or that nothing can.
std::optional<shell::ReminderSettings> RunRemindersDialog(HWND__* owner,
                                                          const shell::ReminderSettings& current,
                                                          shell::NotificationChannel channel);

// Export Calendar's file: the system's save dialog, opened on `suggested`;
// "" after Cancel.
std::wstring AskCalendarFile(HWND__* owner, const std::wstring& suggested);

// F1: the help file (`path`; "" = README.txt beside the program, written
// back) opened by its program; false when none could.
bool OpenHelpFile(HWND__* owner, std::wstring* path);

// "&About..." (dialog 100).
void RunAboutDialog(HWND__* owner);

// Called with each dialog's window once it is initialised (the dialog's
// resource id as the second argument); tests drive the dialogs through it.
// Empty in the program.
void SetDialogHook(std::function<void(HWND__*, int)> hook);

}  // namespace win32ui
