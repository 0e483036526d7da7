// "Re&minders..." (dialog 7200): which events remind (check boxes), when
// (four radio buttons, the last with the evening's local time), and a line
// when nothing on this computer can show a reminder.

#include <array>

#include "ui-win32/Dialogs.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/SystemHeaders.h"
#include "ui-win32/DialogSupport.h"

namespace win32ui {
namespace {

struct Kind {
  int control;
  std::uint32_t bit;
};
constexpr std::array<Kind, 6> kKinds{{{IDC_REM_FULL, shell::kRemindFullMoon},
                                      {IDC_REM_NEW, shell::kRemindNewMoon},
                                      {IDC_REM_QUARTERS, shell::kRemindQuarters},
                                      {IDC_REM_ECLIPSE, shell::kRemindEclipse},
                                      {IDC_REM_SUPERMOON, shell::kRemindSupermoon},
                                      {IDC_REM_SEASONS, shell::kRemindSeasons}}};
constexpr std::array<int, 4> kLeads{IDC_REM_AT_EVENT, IDC_REM_HOUR, IDC_REM_DAY, IDC_REM_EVENING};

struct State {
  shell::ReminderSettings settings;
  bool nothingCanShow = false;
};

int CheckedLead(HWND dialog) {
  for (std::size_t i = 0; i < kLeads.size(); ++i)
    if (IsDlgButtonChecked(dialog, kLeads[i]) == BST_CHECKED) return static_cast<int>(i);
  return 0;
}

void ShowEveningField(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDC_REM_EVENING_TIME),
               CheckedLead(dialog) == static_cast<int>(shell::ReminderLead::EveningBefore));
}

INT_PTR CALLBACK RemindersProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<State*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      const shell::ReminderSettings& s = state->settings;
      for (const Kind& k : kKinds) CheckDlgButton(dialog, k.control, (s.kinds & k.bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
      CheckRadioButton(dialog, kLeads.front(), kLeads.back(), kLeads[static_cast<std::size_t>(s.lead)]);
      SetControlText(dialog, IDC_REM_EVENING_TIME, Widen(shell::FormatEveningTime(s.eveningMinutes)));
      SendDlgItemMessageW(dialog, IDC_REM_EVENING_TIME, EM_SETLIMITTEXT, 5, 0);
      ShowEveningField(dialog);
      if (state->nothingCanShow) SetControlText(dialog, IDC_REM_NONE, Widen(shell::kNoReminderChannelText));
      CentreOnOwner(dialog);
      CallDialogHook(dialog, IDD_REMINDERS);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(w)) {
        case IDC_REM_AT_EVENT:
        case IDC_REM_HOUR:
        case IDC_REM_DAY:
        case IDC_REM_EVENING:
          ShowEveningField(dialog);
          return TRUE;
        case IDOK: {
          shell::ReminderSettings s = state->settings;
          s.kinds = 0;
          for (const Kind& k : kKinds)
            if (IsDlgButtonChecked(dialog, k.control) == BST_CHECKED) s.kinds |= k.bit;
          s.lead = static_cast<shell::ReminderLead>(CheckedLead(dialog));
          const std::optional<int> minutes = shell::ParseEveningTime(ControlText(dialog, IDC_REM_EVENING_TIME));
          if (!minutes) {
            MessageBeep(MB_ICONWARNING);  // not a time of day: stay
            SetFocus(GetDlgItem(dialog, IDC_REM_EVENING_TIME));
            SendDlgItemMessageW(dialog, IDC_REM_EVENING_TIME, EM_SETSEL, 0, -1);
            return TRUE;
          }
          s.eveningMinutes = *minutes;
          state->settings = s;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

bool RunRemindersDialog(HWND owner, const shell::ReminderSettings& current, bool nothingCanShow,
                        shell::ReminderSettings* chosen) {
  State state{current, nothingCanShow};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_REMINDERS), owner,
                                         RemindersProc, reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return false;
  *chosen = state.settings;
  return true;
}

}  // namespace win32ui
