// The notification-area icon's calls as the shell receives them, seen at
// the icon's call seam (a stand-in for Shell_NotifyIconW that keeps a copy
// of every record): the balloon's title, text and flags, the fields cut to
// their sizes, and the tip shown with the version-4 behaviour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui-win32/TrayIcon.h"
#include "ui-win32/SystemHeaders.h"

namespace {

struct Call {
  unsigned long message;
  NOTIFYICONDATAW data;
};

std::vector<Call> calls;
bool shellTakes = true;

int Record(unsigned long message, NOTIFYICONDATAW* data) {
  calls.push_back({message, *data});
  return shellTakes ? TRUE : FALSE;
}

// The stand-in for one test, and an owner window (message-only: never
// shown, never in the taskbar).
class TrayIconSeam : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = win32ui::notifyIconCall;
    win32ui::notifyIconCall = Record;
    calls.clear();
    shellTakes = true;
    owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    // Two shared system icons: the tray's picture and a large one.
    icon_ = LoadIconW(nullptr, MAKEINTRESOURCEW(32516));   // IDI_INFORMATION
    large_ = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    ASSERT_NE(icon_, nullptr);
    ASSERT_NE(large_, nullptr);
    ASSERT_NE(icon_, large_);
  }
  void TearDown() override {
    win32ui::notifyIconCall = saved_;
    DestroyWindow(owner_);
  }

  win32ui::NotifyIconCall saved_ = nullptr;
  HWND owner_ = nullptr;
  HICON icon_ = nullptr;
  HICON large_ = nullptr;
};

std::wstring Field(const wchar_t* field) { return field; }

TEST_F(TrayIconSeam, BalloonCarriesTitleTextAndFlags) {
  struct Case {
    const char* what;
    bool withIcon, withLarge;
    std::wstring title, text;
    std::wstring shownTitle, shownText;
    DWORD flags;
  };
  const std::wstring longText(300, L'x');
  const std::wstring longTitle(70, L't');
  // U+1F315 (full moon symbol) as a surrogate pair across the title's last place.
  const std::wstring pairTitle = std::wstring(62, L'a') + L"\xD83C\xDF15" + L"b";
  const std::wstring pairText = std::wstring(254, L'a') + L"\xD83C\xDF15";
  const std::vector<Case> cases = {
      {"large phase icon", true, true, L"Full Moon in an hour", L"Sydney \u2013 01:02 AEDT",
       L"Full Moon in an hour", L"Sydney \u2013 01:02 AEDT", NIIF_USER | NIIF_LARGE_ICON},
      {"the tray's small icon", true, false, L"First Quarter", L"In a day", L"First Quarter",
       L"In a day", NIIF_USER},
      {"no icon", false, false, L"New Moon", L"Tomorrow", L"New Moon", L"Tomorrow", NIIF_INFO},
      {"too long", true, true, longTitle, longText, longTitle.substr(0, 63), longText.substr(0, 255),
       NIIF_USER | NIIF_LARGE_ICON},
      {"pair at the edge", true, false, pairTitle, pairText, pairTitle.substr(0, 62),
       pairText.substr(0, 254), NIIF_USER},
      {"pair inside", true, false, L"\xD83C\xDF15 Full", L"", L"\xD83C\xDF15 Full", L"", NIIF_USER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win32ui::TrayIcon tray(owner_);
    ASSERT_TRUE(tray.Add(c.withIcon ? icon_ : nullptr, L"tip"));
    calls.clear();
    ASSERT_TRUE(tray.ShowBalloon(c.title, c.text, c.withLarge ? large_ : nullptr));
    ASSERT_EQ(calls.size(), 1U);
    const NOTIFYICONDATAW& d = calls[0].data;
    EXPECT_EQ(calls[0].message, static_cast<unsigned long>(NIM_MODIFY));
    EXPECT_EQ(d.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(d.hWnd, owner_);
    EXPECT_EQ(d.uID, win32ui::kTrayIconId);
    EXPECT_EQ(d.uFlags, static_cast<UINT>(NIF_INFO));  // the picture and tip stay as they are
    EXPECT_EQ(Field(d.szInfoTitle), c.shownTitle);
    EXPECT_EQ(Field(d.szInfo), c.shownText);
    EXPECT_EQ(d.dwInfoFlags, c.flags);
    EXPECT_EQ(d.hBalloonIcon, c.withLarge ? large_ : c.withIcon ? icon_ : nullptr);
    EXPECT_EQ(d.uTimeout, 0U);  // the field after the text: nothing ran over
    tray.Remove();
  }
}

TEST_F(TrayIconSeam, NoBalloonWithoutTheIcon) {
  win32ui::TrayIcon ownerless;
  EXPECT_FALSE(ownerless.Add(icon_, L"tip"));  // no window: never added
  EXPECT_FALSE(ownerless.ShowBalloon(L"Full Moon", L"now"));
  EXPECT_TRUE(calls.empty());

  win32ui::TrayIcon tray(owner_);
  ASSERT_TRUE(tray.Add(icon_, L"tip"));
  tray.Remove();
  calls.clear();
  EXPECT_FALSE(tray.ShowBalloon(L"Full Moon", L"now"));  // removed
  EXPECT_TRUE(calls.empty());

  ASSERT_TRUE(tray.Add(icon_, L"tip"));
  shellTakes = false;
  EXPECT_FALSE(tray.ShowBalloon(L"Full Moon", L"now"));  // the shell refused
  EXPECT_EQ(calls.back().data.uFlags, static_cast<UINT>(NIF_INFO));
}

// With NOTIFYICON_VERSION_4 the shell hides the standard tip unless the
// record asks for it; the tip is cut like the balloon's fields.
TEST_F(TrayIconSeam, TipIsShownAndCut) {
  win32ui::TrayIcon tray(owner_);
  const std::wstring tip = std::wstring(126, L'a') + L"\xD83C\xDF15";
  ASSERT_TRUE(tray.Add(icon_, tip));
  ASSERT_GE(calls.size(), 1U);
  EXPECT_EQ(calls[0].message, static_cast<unsigned long>(NIM_ADD));
  EXPECT_EQ(calls[0].data.uFlags & (NIF_TIP | NIF_SHOWTIP), static_cast<UINT>(NIF_TIP | NIF_SHOWTIP));
  EXPECT_EQ(Field(calls[0].data.szTip), tip.substr(0, 126));
  calls.clear();
  tray.Set(icon_, L"Moon age 3 days");
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].message, static_cast<unsigned long>(NIM_MODIFY));
  EXPECT_EQ(calls[0].data.uFlags & (NIF_TIP | NIF_SHOWTIP), static_cast<UINT>(NIF_TIP | NIF_SHOWTIP));
  EXPECT_EQ(Field(calls[0].data.szTip), L"Moon age 3 days");
}

}  // namespace
