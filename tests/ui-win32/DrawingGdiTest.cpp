// The GDI canvas of the display lists, into a 32-bit DIB: each item kind
// where the list puts it at 96 and 192 DPI and at a page's scale, and the
// roles in the system's colours under high contrast.

#include "tests/support/SmallDrawing.h"
#include "tests/ui-win32/Win32WindowFixture.h"
#include "ui-win32/DrawingGdi.h"

namespace {

namespace d = drawing;
using testing_support::kSmallDark;
using testing_support::kSmallLit;
using testing_support::kSmallPaper;
using testing_support::kSmallRed;
using testing_support::SmallDrawing;

// A top-down DIB of the picture at `scale` device pixels a unit.
struct Dib {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  double scale = 1;
  d::Colour At(double x, double y) const {
    const std::uint32_t p = pixels[static_cast<std::size_t>(static_cast<int>(y * scale)) * width +
                                   static_cast<int>(x * scale)];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
  }
  int Count(double x, double y, double w, double h, d::Colour c) const {
    int n = 0;
    for (int py = static_cast<int>(y * scale); py < static_cast<int>((y + h) * scale); ++py)
      for (int px = static_cast<int>(x * scale); px < static_cast<int>((x + w) * scale); ++px) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(py) * width + px];
        if (p == ((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b)) ++n;
      }
    return n;
  }
};

Dib Paint(const d::Drawing& pic, double scale, const shell::SystemColours* contrast) {
  Dib out;
  out.scale = scale;
  out.width = static_cast<int>(pic.width * scale);
  out.height = static_cast<int>(pic.height * scale);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = out.width;
  info.bmiHeader.biHeight = -out.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dc == nullptr || bitmap == nullptr) return out;
  const HGDIOBJ old = SelectObject(dc, bitmap);
  win32ui::PaintDrawing(dc, pic, scale, 0, 0, contrast);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  out.pixels.assign(p, p + static_cast<std::size_t>(out.width) * out.height);
  for (std::uint32_t& px : out.pixels) px &= 0xFFFFFF;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return out;
}

class DrawingGdi : public testing::TestWithParam<double> {};

TEST_P(DrawingGdi, EachItemWhereTheListPutsIt) {
  const double scale = GetParam();
  const Dib dib = Paint(SmallDrawing(), scale, nullptr);
  ASSERT_EQ(dib.pixels.size(), static_cast<std::size_t>(100 * scale * 60 * scale));
  EXPECT_EQ(dib.At(1, 1), kSmallPaper);
  EXPECT_EQ(dib.At(99, 59), kSmallPaper);
  EXPECT_EQ(dib.At(15, 15), kSmallRed);
  EXPECT_EQ(dib.At(26, 15), kSmallPaper);
  EXPECT_EQ(dib.At(50, 15), kSmallLit);   // the half Moon's right side
  EXPECT_EQ(dib.At(40, 15), kSmallDark);  // its left
  EXPECT_EQ(dib.At(45, 3), kSmallPaper);
  EXPECT_EQ(dib.At(75, 15), kSmallLit);
  EXPECT_EQ(dib.At(85, 15), kSmallLit);
  EXPECT_EQ(dib.At(15, 35), kSmallRed);  // the ring at its top
  EXPECT_EQ(dib.At(15, 45), kSmallPaper);
  EXPECT_GT(dib.Count(40, 43, 45, 13, kSmallLit), 10);  // the word on its line
  EXPECT_EQ(dib.Count(40, 28, 60, 8, kSmallLit), 0);
  EXPECT_EQ(dib.At(95, 52), kSmallRed);    // the line
  EXPECT_EQ(dib.At(92, 52), kSmallPaper);  // and its width only
  EXPECT_EQ(dib.At(75, 38), kSmallRed);    // the curve inside the plot
  EXPECT_EQ(dib.At(55, 38), kSmallPaper);  // clipped off outside it
}

TEST_P(DrawingGdi, HighContrastTakesTheSystemColoursByRole) {
  const double scale = GetParam();
  const shell::SystemColours system{{255, 255, 255}, {0, 0, 0}, {0, 120, 215}};
  const Dib dib = Paint(SmallDrawing(), scale, &system);
  ASSERT_FALSE(dib.pixels.empty());
  EXPECT_EQ(dib.At(1, 1), system.window);
  EXPECT_EQ(dib.At(15, 15), system.text);
  EXPECT_EQ(dib.At(50, 15), system.text);
  EXPECT_EQ(dib.At(40, 15), system.window);
  EXPECT_EQ(dib.At(15, 35), system.text);
  EXPECT_GT(dib.Count(40, 43, 45, 13, system.text), 10);
}

// 96 DPI, 192 DPI, and a page's finer pixels.
INSTANTIATE_TEST_SUITE_P(Scales, DrawingGdi, testing::Values(1.0, 2.0, 3.0));

}  // namespace
