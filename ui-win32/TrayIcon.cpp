#include "ui-win32/TrayIcon.h"

#include <algorithm>
#include <utility>

#include "ui-win32/SystemHeaders.h"

namespace win32ui {
namespace {

int SystemNotifyIcon(unsigned long message, NOTIFYICONDATAW* data) {
  return Shell_NotifyIconW(message, data);
}

// `text` into a field of N characters, terminator included: cut to N - 1,
// and one shorter when that would split a surrogate pair.
template <std::size_t N>
void CopyCut(const std::wstring& text, wchar_t (&field)[N]) {
  std::size_t n = std::min(text.size(), N - 1);
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::copy_n(text.begin(), n, field);
  field[n] = L'\0';
}

}  // namespace

NotifyIconCall notifyIconCall = SystemNotifyIcon;

bool TrayIcon::Send(unsigned long message) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kTrayIconId;
  // With NOTIFYICON_VERSION_4 the shell shows the tip only when asked to.
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = icon_;
  static_assert(sizeof data.szTip / sizeof data.szTip[0] == kTipCharacters + 1);
  CopyCut(tip_, data.szTip);
  return notifyIconCall(message, &data) != FALSE;
}

void TrayIcon::AskVersion4() {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kTrayIconId;
  data.uVersion = NOTIFYICON_VERSION_4;
  version4_ = notifyIconCall(NIM_SETVERSION, &data) != FALSE;
}

bool TrayIcon::Add(HICON icon, const std::wstring& tip) {
  icon_ = icon;
  tip_ = tip;
  wanted_ = true;
  if (added_) return Send(NIM_MODIFY);
  added_ = owner_ != nullptr && Send(NIM_ADD);
  if (added_) AskVersion4();
  return added_;
}

void TrayIcon::Set(HICON icon, const std::wstring& tip) {
  if (icon == icon_ && tip == tip_) return;
  icon_ = icon;
  tip_ = tip;
  if (added_) Send(NIM_MODIFY);
}

void TrayIcon::Remove() {
  if (added_) Send(NIM_DELETE);
  added_ = false;
  wanted_ = false;
}

bool TrayIcon::Readd() {
  wanted_ = true;
  added_ = owner_ != nullptr && Send(NIM_ADD);
  if (added_) AskVersion4();
  return added_;
}

bool TrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text, HICON large) {
  if (!added_) return false;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kTrayIconId;
  data.uFlags = NIF_INFO;
  static_assert(sizeof data.szInfoTitle / sizeof data.szInfoTitle[0] == kBalloonTitleCharacters + 1);
  static_assert(sizeof data.szInfo / sizeof data.szInfo[0] == kBalloonTextCharacters + 1);
  CopyCut(title, data.szInfoTitle);
  CopyCut(text, data.szInfo);
  // The shell takes the balloon's picture at the size the flag names: a
  // small one stretched as large would blur.
  if (large != nullptr) {
    data.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
    data.hBalloonIcon = large;
  } else {
    data.dwInfoFlags = icon_ != nullptr ? NIIF_USER : NIIF_INFO;
    data.hBalloonIcon = icon_;
  }
  return notifyIconCall(NIM_MODIFY, &data) != FALSE;
}

TrayRequest TrayClicks::Read(unsigned event, bool version4) {
  switch (event) {
    case NIN_KEYSELECT:  // Enter or Space on the icon: opens, never puts away (Enter may come twice)
      return TrayRequest::Open;
    case WM_CONTEXTMENU:  // the context key, Shift+F10, or (version 4) the end of a right click
      return TrayRequest::MenuAtAnchor;
    case WM_LBUTTONDBLCLK:
      // A double click opens, never puts away: its first button-up may have
      // toggled, and the button-up that follows this message is not a click.
      skipButtonUp_ = true;
      return TrayRequest::Open;
    case WM_LBUTTONUP:
      if (std::exchange(skipButtonUp_, false)) return TrayRequest::None;
      return TrayRequest::Toggle;
    case WM_RBUTTONUP:  // version 4 follows it with WM_CONTEXTMENU
      return version4 ? TrayRequest::None : TrayRequest::MenuAtCursor;
    default:  // NIN_SELECT follows a click's button-up in version 4, which has acted
      return TrayRequest::None;
  }
}

}  // namespace win32ui
