#pragma once
// The dialogs' drop-down lists named for assistive technology by their
// purpose ("Month", "City", "Time zone"): the system's own object for a list
// takes the label before it on Windows, its shown row under Wine, and the
// hemisphere lists have no label of their own. The edit fields are named by
// the label just before each of them in the template; the number fields of
// Select location also say what they accept (read beside "(invalid)").

struct HWND__;

namespace win32ui {

void NameSetTimeLists(HWND__* dialog);
void NameSelectLocationLists(HWND__* dialog);
// The fields a radio button's label runs into ("The evening before at",
// "The year:"), which the system would leave unnamed.
void NameRemindersFields(HWND__* dialog);
void NameExportCalendarFields(HWND__* dialog);

}  // namespace win32ui
