// "About Quillet" (dialog 100): the product name white on the black band, the
// program icon and the version line.

#include "platform/WindowPosition.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/Screens.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/SystemHeaders.h"
#include "ui-win32/DialogSupport.h"

namespace win32ui {
namespace {

std::function<void(HWND__*, int)>& Hook() {
  static std::function<void(HWND__*, int)> hook;
  return hook;
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOnOwner(dialog);
      CallDialogHook(dialog, IDD_ABOUT);
      return TRUE;
    case WM_COMMAND:
      EndDialog(dialog, 1);  // OK, or Esc
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(l));
      if (id != IDC_ABOUT_BAND && id != IDC_ABOUT_NAME) return FALSE;
      HDC dc = reinterpret_cast<HDC>(w);
      SetTextColor(dc, RGB(255, 255, 255));
      SetBkColor(dc, RGB(0, 0, 0));
      return reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
    }
    default: return FALSE;
  }
}

}  // namespace

void SetDialogHook(std::function<void(HWND__*, int)> hook) { Hook() = std::move(hook); }

void CentreOnOwner(HWND dialog) {
  RECT own{}, r{};
  if (!GetWindowRect(dialog, &r)) return;
  HWND owner = GetWindow(dialog, GW_OWNER);
  const platform::ScreenRect a = WorkAreaOf(owner != nullptr ? owner : dialog);
  const bool ownerShown = owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner) &&
                          GetWindowRect(owner, &own);
  if (!ownerShown) own = RECT{a.x, a.y, a.x + a.width, a.y + a.height};
  const int w = r.right - r.left, h = r.bottom - r.top;
  const platform::WindowPosition at = platform::PlaceInside({own.left + ((own.right - own.left) - w) / 2,
                                                             own.top + ((own.bottom - own.top) - h) / 2},
                                                            w, h, a);
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CallDialogHook(HWND dialog, int resourceId) {
  if (Hook()) Hook()(dialog, resourceId);
}

void RunAboutDialog(HWND owner) {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutProc, 0);
}

bool OpenHelpFile(HWND owner, std::wstring* path) {
  if (path->empty()) {
    wchar_t module[MAX_PATH] = {};
    const std::wstring program(module, GetModuleFileNameW(nullptr, module, MAX_PATH));
    const std::size_t cut = program.find_last_of(L"\\/");
    *path = (cut == std::wstring::npos ? std::wstring() : program.substr(0, cut + 1)) + L"README.txt";
  }
  return reinterpret_cast<INT_PTR>(
             ShellExecuteW(owner, L"open", path->c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

}  // namespace win32ui
