// The clipboard after Copy and Copy Window: the picture and the text.

#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

// The clipboard's DIB header and the colour of one of its pixels (x, y from
// the top), or nothing.
struct ClipboardDib {
  int width = 0, height = 0;
  std::uint32_t pixel = 0;
  bool present = false;
};
ClipboardDib ReadClipboardDib(int x, int y) {
  ClipboardDib out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(CF_DIB)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(h));
    if (header != nullptr) {
      out.present = true;
      out.width = header->biWidth;
      out.height = std::abs(header->biHeight);
      if (header->biBitCount == 24 && x < out.width && y < out.height) {
        const std::size_t stride = (static_cast<std::size_t>(out.width) * 3 + 3) & ~std::size_t{3};
        const int row = header->biHeight > 0 ? out.height - 1 - y : y;
        const auto* p = reinterpret_cast<const unsigned char*>(header + 1) + row * stride + x * 3;
        out.pixel = static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
      }
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

TEST(Win32Window, CopiesTheClientAreaAndTheTextToTheClipboard) {
  Shell s("clipboard");
  win32ui::MainWindow& w = s.Start();
  platform::GdiCanvas& c = *w.canvas();
  // A lit pixel of the first label's letters.
  int litX = -1, litY = -1;
  for (int y = 0; y < c.deviceHeight() / 31 && litX < 0; ++y)
    for (int x = 0; x < c.deviceWidth() / 4 && litX < 0; ++x)
      if (c.PixelAt(x, y) != 0) litX = x, litY = y;
  ASSERT_GE(litX, 0);

  s.Send(IDM_COPY_CLIENT);
  const ClipboardDib dib = ReadClipboardDib(litX, litY);
  ASSERT_TRUE(dib.present);
  EXPECT_EQ(dib.width, c.deviceWidth());
  EXPECT_EQ(dib.height, c.deviceHeight());
  EXPECT_EQ(dib.pixel, c.PixelAt(litX, litY));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  CloseClipboard();

  // Copy Text: the 31 rows as label and values.
  s.Send(IDM_COPY_TEXT);
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::wstring text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  const std::string utf8 = win32ui::Narrow(text);
  std::string expected;  // the terminal report's lines, with Windows line ends
  for (const char ch : report::ReportText(w.engine())) {
    if (ch == '\n') expected += '\r';
    expected += ch;
  }
  EXPECT_EQ(utf8, expected);
  EXPECT_NE(utf8.find("Universal time:"), std::string::npos);
  EXPECT_NE(utf8.find(w.engine().column1.rows[1].text), std::string::npos);
  EXPECT_NE(utf8.find("Ulan-Ude"), std::string::npos);
  // Windows line ends, one line per row up to the last row with text.
  std::size_t lines = 0;
  for (std::size_t at = utf8.find('\n'); at != std::string::npos; at = utf8.find('\n', at + 1)) {
    EXPECT_TRUE(at > 0 && utf8[at - 1] == '\r');
    ++lines;
  }
  EXPECT_EQ(lines, 28u);  // "Soltice:" is row 28
}

TEST(Win32Window, CopyWindowWaitsForTheMenuAndCopiesTheWholeWindow) {
  Shell s("copywindow");
  s.Start();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  s.Send(IDM_COPY_WINDOW);
  EXPECT_FALSE(ReadClipboardDib(0, 0).present);  // not yet: after the menu's fade
  // The copy comes from the window's own timer.
  ClipboardDib dib;
  for (int i = 0; i < 100 && !dib.present; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
    dib = ReadClipboardDib(0, 0);
  }
  ASSERT_TRUE(dib.present);
  RECT r{};
  GetWindowRect(s.hwnd(), &r);
  EXPECT_EQ(dib.width, r.right - r.left);
  EXPECT_EQ(dib.height, r.bottom - r.top);
}

}  // namespace
