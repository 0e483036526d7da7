// "Quillet: Set Universal Time" (dialog 6000) over astro::SetTimeWorkingInstant:
// the six fields are views of the working instant; each edit applies its one
// changed value, the month list its selection.

#include <cstdio>
#include <ctime>

#include "astro/DialogInteger.h"
#include "astro/SetTime.h"
#include "platform/win32/GdiCanvas.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/FieldNames.h"
#include "ui-win32/SystemHeaders.h"
#include "ui-win32/DialogSupport.h"

namespace win32ui {
namespace {

struct SetTimeContext {
  astro::SetTimeWorkingInstant working;
  platform::Clock& clock;
  report::TextRing& text;
};

void ShowJulian(HWND dialog, const SetTimeContext& c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f", c.working.jd());
  SetControlText(dialog, IDC_JULIAN, Widen(buffer));
}

// The fill operation: year, day, hour, minute, second, then the month. Each
// text set raises the edit's change notification, which applies it.
void Fill(HWND dialog, const SetTimeContext& c) {
  const astro::SetTimeFields f = c.working.Fields();
  SetDlgItemInt(dialog, IDC_YEAR, static_cast<UINT>(f.year), TRUE);
  SetDlgItemInt(dialog, IDC_DAY, static_cast<UINT>(f.day), FALSE);
  SetDlgItemInt(dialog, IDC_HOUR, static_cast<UINT>(f.hour), FALSE);
  SetDlgItemInt(dialog, IDC_MINUTE, static_cast<UINT>(f.minute), FALSE);
  SetDlgItemInt(dialog, IDC_SECOND, static_cast<UINT>(f.second), FALSE);
  SelectListRow(dialog, IDC_MONTH, f.month0);
}

void FieldChanged(HWND dialog, SetTimeContext& c, int id) {
  const bool isSigned = id == IDC_YEAR;
  const std::optional<int> value = astro::ReadDialogInteger(ControlText(dialog, id), isSigned);
  if (!value) return;
  constexpr int u = astro::kUnchangedField;
  bool applied = false;
  switch (id) {
    case IDC_YEAR: applied = c.working.Apply(*value, u, u, u, u, u); break;
    case IDC_DAY: applied = c.working.Apply(u, u, *value, u, u, u); break;
    case IDC_HOUR: applied = c.working.Apply(u, u, u, *value, u, u); break;
    case IDC_MINUTE: applied = c.working.Apply(u, u, u, u, *value, u); break;
    case IDC_SECOND: applied = c.working.Apply(u, u, u, u, u, *value); break;
    default: break;
  }
  if (applied) ShowJulian(dialog, c);
}

INT_PTR CALLBACK SetTimeProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* c = reinterpret_cast<SetTimeContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      c = reinterpret_cast<SetTimeContext*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      HWND months = GetDlgItem(dialog, IDC_MONTH);
      SendMessageW(months, WM_SETREDRAW, FALSE, 0);
      for (int m = 1; m <= 12; ++m)
        AddListRow(dialog, IDC_MONTH,
                   platform::CanvasWideText(c->text.LoadText(report::text::kMonthBase + m)));
      SendMessageW(months, WM_SETREDRAW, TRUE, 0);
      ShowJulian(dialog, *c);
      Fill(dialog, *c);
      CentreOnOwner(dialog);
      NameSetTimeLists(dialog);
      CallDialogHook(dialog, IDD_SET_TIME);
      return TRUE;
    }
    case WM_COMMAND: {
      if (c == nullptr) return FALSE;
      const int id = LOWORD(w);
      const int code = HIWORD(w);
      switch (id) {
        case IDC_YEAR:
        case IDC_DAY:
        case IDC_HOUR:
        case IDC_MINUTE:
        case IDC_SECOND:
          if (code == EN_CHANGE) FieldChanged(dialog, *c, id);
          return TRUE;
        case IDC_MONTH:
          if (code == CBN_SELCHANGE) {
            const int row = ListSelection(dialog, IDC_MONTH);
            constexpr int u = astro::kUnchangedField;
            if (row >= 0 && c->working.Apply(u, row, u, u, u, u)) ShowJulian(dialog, *c);
          }
          return TRUE;
        case IDC_NOW: {
          std::tm universal{};
          platform::ReadClock(c->clock, universal, 0);
          c->working.SetNow(universal);
          Fill(dialog, *c);
          return TRUE;
        }
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

}  // namespace

std::optional<double> RunSetTimeDialog(HWND owner, double displayInstant, platform::Clock& clock,
                                       report::TextRing& text) {
  SetTimeContext context{astro::SetTimeWorkingInstant(displayInstant), clock, text};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SET_TIME),
                                         owner, SetTimeProc, reinterpret_cast<LPARAM>(&context));
  if (result != 1) return std::nullopt;
  return context.working.jd();
}

}  // namespace win32ui
