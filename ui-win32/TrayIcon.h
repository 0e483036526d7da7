#pragma once
// The notification-area icon (id 1) through Shell_NotifyIconW: added,
// changed by every report pass, removed at exit, added again when the
// taskbar is (re)created, and its balloon (a toast on current Windows).

#include <string>

struct HWND__;
struct HICON__;
struct _NOTIFYICONDATAW;

namespace win32ui {

// Every call the icon makes goes through this: Shell_NotifyIconW, or a
// test's stand-in that sees the records (restore the old value after).
using NotifyIconCall = int (*)(unsigned long message, _NOTIFYICONDATAW* data);
extern NotifyIconCall notifyIconCall;

inline constexpr unsigned kTrayMessage = 1124;  // WM_USER + 100
inline constexpr unsigned kTrayIconId = 1;
inline constexpr std::size_t kTipCharacters = 127;  // the record's tip field, without terminator
inline constexpr std::size_t kBalloonTitleCharacters =
    63;  // the balloon's title field, without terminator
inline constexpr std::size_t kBalloonTextCharacters =
    255;  // the balloon's text field, without terminator

class TrayIcon {
 public:
  explicit TrayIcon(HWND__* owner = nullptr) : owner_(owner) {}
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon() { Remove(); }

  void SetOwner(HWND__* owner) { owner_ = owner; }
  // Adds the icon; false when there is no notification area (or it refused).
  bool Add(HICON__* icon, const std::wstring& tip);
  // New picture and tip; only sent when the icon is in the notification area.
  void Set(HICON__* icon, const std::wstring& tip);
  void Remove();
  // The taskbar was (re)created, or appeared late: the icon goes in with
  // the picture and tip set last; true when it was taken.
  bool Readd();
  // The balloon from the icon: the title and text (cut to their fields,
  // never inside a surrogate pair). Its picture: `large` when given (an
  // icon of SM_CXICON pixels, the caller's, kept until the next balloon or
  // the icon's removal), else the icon's own small picture, else the
  // information sign. False when the icon is not in the notification area
  // or the shell refused.
  bool ShowBalloon(const std::wstring& title, const std::wstring& text, HICON__* large = nullptr);
  bool added() const { return added_; }
  // The shell took NOTIFYICON_VERSION_4 for the icon: its callbacks carry
  // the event in the low word of lParam and the anchor point in wParam, the
  // keyboard reaches it (NIN_KEYSELECT, WM_CONTEXTMENU), and a right click
  // ends in WM_CONTEXTMENU.
  bool version4() const { return version4_; }
  bool wanted() const { return wanted_; }
  const std::wstring& tip() const { return tip_; }

 private:
  bool Send(unsigned long message);
  // After every add: asks for the version-4 behaviour.
  void AskVersion4();

  HWND__* owner_;
  HICON__* icon_ = nullptr;
  std::wstring tip_;
  bool added_ = false;
  bool wanted_ = false;
  bool version4_ = false;
};

// What a callback of the icon asks the window for.
enum class TrayRequest { None, Open, Toggle, MenuAtAnchor, MenuAtCursor };

// The icon's callbacks read: `event` is a mouse message, NIN_SELECT,
// NIN_KEYSELECT or WM_CONTEXTMENU (the low word of lParam in version 4).
class TrayClicks {
 public:
  TrayRequest Read(unsigned event, bool version4);

 private:
  bool skipButtonUp_ = false;  // the button-up ending a double click
};

}  // namespace win32ui
