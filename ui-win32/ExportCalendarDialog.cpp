// Export Calendar's questions (dialog 7000): the next twelve months or one
// year, whether to add the daily rises and sets, the golden and blue hours
// and the twilights, and a reminder before each event (the texts and the
// reminders offered: shell/CalendarForm.h).

#include <cstdlib>
#include <string>

#include "shell/CalendarForm.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/FieldNames.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"
#include "ui-win32/DialogSupport.h"
#include <commdlg.h>

namespace win32ui {
namespace {

struct State {
  report::CalendarChoice choice;
};

void ShowRange(HWND dialog, bool wholeYear) {
  CheckRadioButton(dialog, IDC_CAL_TWELVE_MONTHS, IDC_CAL_WHOLE_YEAR,
                   wholeYear ? IDC_CAL_WHOLE_YEAR : IDC_CAL_TWELVE_MONTHS);
  EnableWindow(GetDlgItem(dialog, IDC_CAL_YEAR), wholeYear ? TRUE : FALSE);
}

// The year field as a year the calendar offers; false for anything else.
bool ReadYear(HWND dialog, int* year) {
  const std::string text = ControlText(dialog, IDC_CAL_YEAR);
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || value < report::kCalendarFirstYear ||
      value > report::kCalendarLastYear)
    return false;
  *year = static_cast<int>(value);
  return true;
}

INT_PTR CALLBACK ExportProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<State*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      SetWindowTextW(dialog, Widen(shell::kCalendarTitle).c_str());
      SetControlText(dialog, IDC_CAL_TWELVE_MONTHS, Widen(shell::kCalendarTwelveMonths));
      SetControlText(dialog, IDC_CAL_WHOLE_YEAR, Widen(shell::kCalendarWholeYear));
      SetControlText(dialog, IDC_CAL_RISE_SET, Widen(shell::kCalendarRiseSet));
      SetControlText(dialog, IDC_CAL_SUN_HOURS, Widen(shell::kCalendarSunHours));
      SetControlText(dialog, IDC_CAL_TWILIGHT, Widen(shell::kCalendarTwilight));
      SetControlText(dialog, IDC_CAL_REMINDER_LABEL, Widen(shell::kCalendarReminder));
      for (const shell::CalendarReminderChoice& r : shell::kCalendarReminders)
        SendDlgItemMessageW(dialog, IDC_CAL_REMINDER, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(Widen(r.label).c_str()));
      SendDlgItemMessageW(dialog, IDC_CAL_REMINDER, CB_SETCURSEL,
                          shell::CalendarReminderRow(state->choice.alarmMinutes), 0);
      SetControlText(dialog, IDC_CAL_YEAR, std::to_wstring(state->choice.year));
      SendDlgItemMessageW(dialog, IDC_CAL_YEAR, EM_SETLIMITTEXT, 4, 0);
      ShowRange(dialog, state->choice.wholeYear);
      CheckDlgButton(dialog, IDC_CAL_RISE_SET, state->choice.riseSet ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, IDC_CAL_SUN_HOURS, state->choice.sunHours ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, IDC_CAL_TWILIGHT, state->choice.twilight ? BST_CHECKED : BST_UNCHECKED);
      NameExportCalendarFields(dialog);
      CentreOnOwner(dialog);
      SetFocus(GetDlgItem(dialog, state->choice.wholeYear ? IDC_CAL_YEAR : IDC_CAL_TWELVE_MONTHS));
      CallDialogHook(dialog, IDD_EXPORT_CALENDAR);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      switch (LOWORD(w)) {
        case IDC_CAL_TWELVE_MONTHS:
        case IDC_CAL_WHOLE_YEAR:
          ShowRange(dialog, IsDlgButtonChecked(dialog, IDC_CAL_WHOLE_YEAR) == BST_CHECKED);
          return TRUE;
        case IDOK: {
          report::CalendarChoice c = state->choice;
          c.wholeYear = IsDlgButtonChecked(dialog, IDC_CAL_WHOLE_YEAR) == BST_CHECKED;
          c.riseSet = IsDlgButtonChecked(dialog, IDC_CAL_RISE_SET) == BST_CHECKED;
          c.sunHours = IsDlgButtonChecked(dialog, IDC_CAL_SUN_HOURS) == BST_CHECKED;
          c.twilight = IsDlgButtonChecked(dialog, IDC_CAL_TWILIGHT) == BST_CHECKED;
          c.alarmMinutes = shell::CalendarReminderMinutes(
              static_cast<int>(SendDlgItemMessageW(dialog, IDC_CAL_REMINDER, CB_GETCURSEL, 0, 0)));
          if (c.wholeYear && !ReadYear(dialog, &c.year)) {
            MessageBeep(MB_ICONWARNING);  // not a year the calendar offers: stay
            SetFocus(GetDlgItem(dialog, IDC_CAL_YEAR));
            SendDlgItemMessageW(dialog, IDC_CAL_YEAR, EM_SETSEL, 0, -1);
            return TRUE;
          }
          state->choice = c;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

std::optional<report::CalendarChoice> RunExportCalendarDialog(HWND owner,
                                                              const report::CalendarChoice& initial) {
  State state{initial};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(IDD_EXPORT_CALENDAR), owner, ExportProc,
                                         reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return state.choice;
}

std::wstring AskCalendarFile(HWND owner, const std::wstring& suggested) {
  wchar_t path[MAX_PATH] = {};
  suggested.copy(path, MAX_PATH - 1);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = L"iCalendar files (*.ics)\0*.ics\0All files (*.*)\0*.*\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = L"Export Calendar";
  ofn.lpstrDefExt = L"ics";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  return GetSaveFileNameW(&ofn) ? std::wstring(path) : std::wstring();
}

}  // namespace win32ui
