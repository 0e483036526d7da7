// The Day Chart window on Windows: opened from both menus, owned by the
// main window; Left, Right and Home step the day and come back; Copy puts
// the picture on the clipboard and Copy Text its events; Save writes a PNG
// (the system's encoder) and an SVG; the frame kept in the settings; the
// main window's minute followed; High Contrast Colours redraws it.

#include "chart/ChartPalette.h"
#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

namespace control = win32ui::chart_control;

void Key(HWND to, WPARAM key) {
  SendMessageW(to, WM_KEYDOWN, key, 0);
  Pump();
}

std::string ReadAll(const std::wstring& path) {
  std::string out;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return out;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
  CloseHandle(f);
  return out;
}

std::uint32_t BigEndian(const std::string& b, std::size_t at) {
  return std::uint32_t{static_cast<unsigned char>(b[at])} << 24 |
         std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16 |
         std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8 |
         static_cast<unsigned char>(b[at + 3]);
}

drawing::Colour SunCurveOf(const drawing::Drawing& d) {
  for (const drawing::Item& item : d.items)
    if (const auto* p = std::get_if<drawing::Polyline>(&item); p && p->role == drawing::Role::SunCurve)
      return p->colour;
  return {};
}

TEST(Win32DayChart, KeysStepTheDayAndHomeComesBack) {
  Shell s("chart-keys", true);
  win32ui::MainWindow& w = s.Start();
  ASSERT_NE(GetMenuState(GetSubMenu(GetMenu(s.hwnd()), 0), shell::command::kDayChart, MF_BYCOMMAND),
            static_cast<UINT>(-1));
  ASSERT_NE(GetMenuState(w.trayPopup(), shell::command::kDayChart, MF_BYCOMMAND), static_cast<UINT>(-1));
  s.Send(shell::command::kDayChart);
  win32ui::DayChartWindow& chart = w.dayChart();
  ASSERT_NE(chart.hwnd(), nullptr);
  EXPECT_TRUE(IsWindowVisible(chart.hwnd()));
  EXPECT_EQ(GetWindow(chart.hwnd(), GW_OWNER), s.hwnd());
  EXPECT_TRUE(w.desktop().DayChartOpen());
  const chart::DayChartData first = chart.view()->day();
  ASSERT_TRUE(first.shownJd.has_value());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(chart.hwnd(), control::kHome)));
  Key(chart.picture(), VK_RIGHT);
  Key(chart.picture(), VK_RIGHT);
  EXPECT_NEAR(chart.view()->day().startJd - first.startJd, 2.0, 1.0 / 24 + 1e-9);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(chart.hwnd(), control::kHome)));
  Key(chart.picture(), VK_LEFT);
  EXPECT_NEAR(chart.view()->day().startJd - first.startJd, 1.0, 1.0 / 24 + 1e-9);
  SendDlgItemMessageW(chart.hwnd(), control::kHome, BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(chart.view()->day().startJd, first.startJd);
  // The picture is laid out at the window's size in device pixels.
  RECT r{};
  GetClientRect(chart.picture(), &r);
  EXPECT_EQ(chart.drawing().width, r.right);
  EXPECT_EQ(chart.drawing().height, r.bottom);
  // A minute on by the clock: the window follows the main window's instant.
  const double before = chart.view()->mainJd();
  s.clock.Advance(61);
  w.desktop().Tick();
  Pump();
  EXPECT_GT(chart.view()->mainJd(), before);
  SendMessageW(chart.hwnd(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(chart.hwnd(), nullptr);
  EXPECT_FALSE(w.desktop().DayChartOpen());
  EXPECT_EQ(s.key.Read("chartframe").size(), 16u);
}

TEST(Win32DayChart, CopySaveAndHighContrast) {
  Shell s("chart-copy");
  win32ui::MainWindow& w = s.Start();
  s.Send(shell::command::kDayChart);
  win32ui::DayChartWindow& chart = w.dayChart();
  ASSERT_NE(chart.hwnd(), nullptr);
  SendDlgItemMessageW(chart.hwnd(), control::kCopy, BM_CLICK, 0, 0);
  Pump();
  ASSERT_TRUE(OpenClipboard(nullptr));
  HBITMAP copied = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP bm{};
  const bool got = copied != nullptr && GetObjectW(copied, sizeof bm, &bm) != 0;
  CloseClipboard();
  ASSERT_TRUE(got);
  EXPECT_EQ(bm.bmWidth, static_cast<LONG>(chart.drawing().width));
  EXPECT_EQ(bm.bmHeight, static_cast<LONG>(chart.drawing().height));
  SendDlgItemMessageW(chart.hwnd(), control::kCopyText, BM_CLICK, 0, 0);
  Pump();
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::wstring text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  text.erase(std::remove(text.begin(), text.end(), L'\r'), text.end());
  EXPECT_EQ(text, win32ui::Widen(chart.view()->Text()));

  // Save: a PNG of the picture's size (the system's encoder), then an SVG.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring base =
      std::wstring(temp) + L"quillet-chart-" + std::to_wstring(GetCurrentProcessId());
  s.exportPath = base + L".png";
  DeleteFileW(s.exportPath.c_str());
  SendDlgItemMessageW(chart.hwnd(), control::kSave, BM_CLICK, 0, 0);
  Pump();
  const std::string png = ReadAll(s.exportPath);
  DeleteFileW(s.exportPath.c_str());
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), static_cast<std::uint32_t>(chart.drawing().width));
  EXPECT_EQ(BigEndian(png, 20), static_cast<std::uint32_t>(chart.drawing().height));
  s.exportPath = base + L".svg";
  SendDlgItemMessageW(chart.hwnd(), control::kSave, BM_CLICK, 0, 0);
  Pump();
  const std::string svg = ReadAll(s.exportPath);
  DeleteFileW(s.exportPath.c_str());
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("data-key=\"sun-curve\""), std::string::npos);

  // High Contrast Colours: drawn in the high-contrast palette, and back.
  EXPECT_EQ(SunCurveOf(chart.drawing()), chart::ReportPalette().Of(drawing::Role::SunCurve));
  s.Send(shell::command::kHighContrast);
  EXPECT_EQ(SunCurveOf(chart.drawing()), chart::HighContrastPalette().Of(drawing::Role::SunCurve));
  s.Send(shell::command::kHighContrast);
  EXPECT_EQ(SunCurveOf(chart.drawing()), chart::ReportPalette().Of(drawing::Role::SunCurve));
}

}  // namespace
