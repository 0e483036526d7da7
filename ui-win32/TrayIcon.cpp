#include "ui-win32/TrayIcon.h"

#include <algorithm>

#include "ui-win32/SystemHeaders.h"

namespace win32ui {

bool TrayIcon::Send(unsigned long message) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kTrayIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = icon_;
  const std::size_t n = std::min(tip_.size(), kTipCharacters);
  std::copy_n(tip_.begin(), n, data.szTip);
  data.szTip[n] = L'\0';
  return Shell_NotifyIconW(message, &data) != FALSE;
}

void TrayIcon::AskVersion4() {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kTrayIconId;
  data.uVersion = NOTIFYICON_VERSION_4;
  version4_ = Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE;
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

bool TrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text) {
  if (!added_) return false;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kTrayIconId;
  data.uFlags = NIF_INFO;
  data.dwInfoFlags = NIIF_INFO;
  const std::size_t t = std::min(title.size(), std::size(data.szInfoTitle) - 1);
  std::copy_n(title.begin(), t, data.szInfoTitle);
  const std::size_t n = std::min(text.size(), std::size(data.szInfo) - 1);
  std::copy_n(text.begin(), n, data.szInfo);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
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

}  // namespace win32ui
