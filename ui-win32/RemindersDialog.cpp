// "Re&minders..." (dialog 7200) over shell/RemindersForm.h: which events
// remind (check boxes), when (radio buttons, the last with the evening's
// time of the place's own clock), the Sun's daily events with their
// minutes before, and what can show a reminder here.

#include <array>

#include "shell/RemindersForm.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/FieldNames.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/SystemHeaders.h"
#include "ui-win32/DialogSupport.h"

namespace win32ui {
namespace {

constexpr std::array<int, 6> kKindControls{IDC_REM_FULL,    IDC_REM_NEW,       IDC_REM_QUARTERS,
                                           IDC_REM_ECLIPSE, IDC_REM_SUPERMOON, IDC_REM_SEASONS};
constexpr std::array<int, 4> kLeadControls{IDC_REM_AT_EVENT, IDC_REM_HOUR, IDC_REM_DAY, IDC_REM_EVENING};
constexpr std::array<int, 6> kSunControls{IDC_REM_MORNING_GOLDEN, IDC_REM_SUNRISE,
                                          IDC_REM_EVENING_GOLDEN, IDC_REM_SUNSET,
                                          IDC_REM_EVENING_BLUE,   IDC_REM_CIVIL_DUSK};
static_assert(kSunControls.size() == shell::kSunReminderKinds.size());

struct State {
  shell::ReminderSettings settings;
  shell::NotificationChannel channel;
  shell::RemindersNote note{channel};  // the last line: the channel's, or OK's problem
};

std::size_t CheckedLead(HWND dialog) {
  for (std::size_t i = 0; i < kLeadControls.size(); ++i)
    if (IsDlgButtonChecked(dialog, kLeadControls[i]) == BST_CHECKED) return i;
  return 0;
}

void ShowEveningField(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDC_REM_EVENING_TIME),
               shell::kReminderLeads[CheckedLead(dialog)].lead == shell::ReminderLead::EveningBefore);
}

void Fill(HWND dialog, const State& state) {
  SetWindowTextW(dialog, Widen(shell::kRemindersTitle).c_str());
  SetControlText(dialog, IDC_REM_INTRO, Widen(shell::kRemindersIntro));
  SetControlText(dialog, IDC_REM_WHEN, Widen(shell::kRemindersWhen));
  SetControlText(dialog, IDC_REM_HINT, Widen(shell::kEveningHint));
  SetControlText(dialog, IDC_REM_NOTE, Widen(shell::ChannelNote(state.channel)));
  const shell::ReminderSettings& s = state.settings;
  for (std::size_t i = 0; i < kKindControls.size(); ++i) {
    SetControlText(dialog, kKindControls[i], Widen(shell::kReminderKinds[i].label));
    CheckDlgButton(dialog, kKindControls[i],
                   (s.kinds & shell::kReminderKinds[i].bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  for (std::size_t i = 0; i < kLeadControls.size(); ++i) {
    SetControlText(dialog, kLeadControls[i], Widen(shell::kReminderLeads[i].label));
    if (shell::kReminderLeads[i].lead == s.lead)
      CheckRadioButton(dialog, kLeadControls.front(), kLeadControls.back(), kLeadControls[i]);
  }
  SetControlText(dialog, IDC_REM_EVENING_TIME, Widen(shell::EveningText(s.eveningMinutes)));
  SendDlgItemMessageW(dialog, IDC_REM_EVENING_TIME, EM_SETLIMITTEXT, 5, 0);
  ShowEveningField(dialog);
  SetControlText(dialog, IDC_REM_SUN, Widen(shell::kSunRemindersTitle));
  for (std::size_t i = 0; i < kSunControls.size(); ++i) {
    SetControlText(dialog, kSunControls[i], Widen(shell::kSunReminderKinds[i].label));
    CheckDlgButton(dialog, kSunControls[i],
                   (s.kinds & shell::kSunReminderKinds[i].bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  SetControlText(dialog, IDC_REM_SUN_LEAD_LABEL, Widen(shell::kSunLeadLabel));
  SetControlText(dialog, IDC_REM_SUN_HINT, Widen(shell::kSunLeadHint));
  SetControlText(dialog, IDC_REM_SUN_LEAD, Widen(shell::SunLeadText(s.sunLeadMinutes)));
  SendDlgItemMessageW(dialog, IDC_REM_SUN_LEAD, EM_SETLIMITTEXT, 3, 0);
}

shell::ReminderFormResult ReadFields(HWND dialog, const State& state) {
  std::uint32_t kinds = 0;
  for (std::size_t i = 0; i < kKindControls.size(); ++i)
    if (IsDlgButtonChecked(dialog, kKindControls[i]) == BST_CHECKED)
      kinds |= shell::kReminderKinds[i].bit;
  for (std::size_t i = 0; i < kSunControls.size(); ++i)
    if (IsDlgButtonChecked(dialog, kSunControls[i]) == BST_CHECKED)
      kinds |= shell::kSunReminderKinds[i].bit;
  return shell::ReadReminderForm(kinds, shell::kReminderLeads[CheckedLead(dialog)].lead,
                                 ControlText(dialog, IDC_REM_EVENING_TIME),
                                 ControlText(dialog, IDC_REM_SUN_LEAD), state.settings);
}

// A field or a choice changed: a problem OK showed goes once they are valid.
void FieldsChanged(HWND dialog, State& state) {
  if (!state.note.problemShown()) return;
  state.note.Changed(ReadFields(dialog, state));
  SetControlText(dialog, IDC_REM_NOTE, Widen(state.note.text()));
}

// OK: the settings of the fields, or the field's problem shown and the
// dialog kept open.
bool Read(HWND dialog, State& state) {
  const shell::ReminderFormResult r = ReadFields(dialog, state);
  state.note.Ok(r);
  SetControlText(dialog, IDC_REM_NOTE, Widen(state.note.text()));
  if (!r.settings) {
    MessageBeep(MB_ICONWARNING);
    const int field = r.field == shell::ReminderField::SunLead ? IDC_REM_SUN_LEAD : IDC_REM_EVENING_TIME;
    SetFocus(GetDlgItem(dialog, field));
    SendDlgItemMessageW(dialog, field, EM_SETSEL, 0, -1);
    return false;
  }
  state.settings = *r.settings;
  return true;
}

INT_PTR CALLBACK RemindersProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, l);
    Fill(dialog, *reinterpret_cast<State*>(l));
    NameRemindersFields(dialog);
    CentreOnOwner(dialog);
    CallDialogHook(dialog, IDD_REMINDERS);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(w)) {
    case IDC_REM_AT_EVENT:
    case IDC_REM_HOUR:
    case IDC_REM_DAY:
    case IDC_REM_EVENING:
      ShowEveningField(dialog);
      FieldsChanged(dialog, *state);
      return TRUE;
    case IDC_REM_MORNING_GOLDEN:
    case IDC_REM_SUNRISE:
    case IDC_REM_EVENING_GOLDEN:
    case IDC_REM_SUNSET:
    case IDC_REM_EVENING_BLUE:
    case IDC_REM_CIVIL_DUSK: FieldsChanged(dialog, *state); return TRUE;
    case IDC_REM_EVENING_TIME:
    case IDC_REM_SUN_LEAD:
      if (HIWORD(w) != EN_CHANGE) return FALSE;
      FieldsChanged(dialog, *state);
      return TRUE;
    case IDOK:
      if (Read(dialog, *state)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

std::optional<shell::ReminderSettings> RunRemindersDialog(HWND owner,
                                                          const shell::ReminderSettings& current,
                                                          shell::NotificationChannel channel) {
  State state{current, channel};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_REMINDERS),
                                         owner, RemindersProc, reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return state.settings;
}

}  // namespace win32ui
