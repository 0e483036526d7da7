// The Qt canvas of the display lists: each item kind where the list puts
// it, at the window's ratio of device pixels and at a page's scale, and the
// roles in the system's colours under high contrast.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "tests/support/SmallDrawing.h"
#include "ui-qt/DrawingPainter.h"

namespace {

namespace d = drawing;

using testing_support::kSmallDark;
using testing_support::kSmallLit;
using testing_support::kSmallPaper;
using testing_support::kSmallRed;
using testing_support::SmallDrawing;

QImage Paint(const d::Drawing& pic, double ratio, double scale, const shell::SystemColours* contrast) {
  QImage image(static_cast<int>(pic.width * scale * ratio), static_cast<int>(pic.height * scale * ratio),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  ui::PaintDrawing(painter, pic, scale, {}, contrast);
  return image;
}

d::Colour At(const QImage& image, double x, double y, double ratio, double scale) {
  const QColor c =
      image.pixelColor(static_cast<int>(x * scale * ratio), static_cast<int>(y * scale * ratio));
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

// How many pixels of the box (list units) are `c`.
int Count(const QImage& image, QRectF box, d::Colour c, double ratio, double scale) {
  int n = 0;
  const double k = ratio * scale;
  for (int y = static_cast<int>(box.top() * k); y < static_cast<int>(box.bottom() * k); ++y)
    for (int x = static_cast<int>(box.left() * k); x < static_cast<int>(box.right() * k); ++x)
      if (image.pixelColor(x, y) == QColor(c.r, c.g, c.b)) ++n;
  return n;
}

struct Surface {
  double ratio, scale;
};

class DrawingPainter : public testing::TestWithParam<Surface> {};

TEST_P(DrawingPainter, EachItemWhereTheListPutsIt) {
  const auto [ratio, scale] = GetParam();
  const QImage image = Paint(SmallDrawing(), ratio, scale, nullptr);
  ASSERT_EQ(image.width(), static_cast<int>(100 * ratio * scale));
  EXPECT_EQ(At(image, 1, 1, ratio, scale), kSmallPaper);  // the paper covers all
  EXPECT_EQ(At(image, 99, 59, ratio, scale), kSmallPaper);
  EXPECT_EQ(At(image, 15, 15, ratio, scale), kSmallRed);    // the square
  EXPECT_EQ(At(image, 26, 15, ratio, scale), kSmallPaper);  // and not beyond it
  EXPECT_EQ(At(image, 50, 15, ratio, scale), kSmallLit);    // the half Moon's right side
  EXPECT_EQ(At(image, 40, 15, ratio, scale), kSmallDark);   // its left
  EXPECT_EQ(At(image, 45, 3, ratio, scale), kSmallPaper);   // outside its rim
  EXPECT_EQ(At(image, 75, 15, ratio, scale), kSmallLit);    // the full Moon, both sides
  EXPECT_EQ(At(image, 85, 15, ratio, scale), kSmallLit);
  EXPECT_EQ(At(image, 15, 35, ratio, scale), kSmallRed);    // the ring at its top
  EXPECT_EQ(At(image, 15, 45, ratio, scale), kSmallPaper);  // hollow
  // The word: ink on its line, none above it.
  EXPECT_GT(Count(image, {40, 43, 45, 13}, kSmallLit, ratio, scale), 10);
  EXPECT_EQ(Count(image, {40, 28, 60, 8}, kSmallLit, ratio, scale), 0);
  EXPECT_EQ(At(image, 95, 52, ratio, scale), kSmallRed);    // the line
  EXPECT_EQ(At(image, 92, 52, ratio, scale), kSmallPaper);  // and its width only
  EXPECT_EQ(At(image, 75, 38, ratio, scale), kSmallRed);    // the curve inside the plot
  EXPECT_EQ(At(image, 55, 38, ratio, scale), kSmallPaper);  // clipped off outside it
}

TEST_P(DrawingPainter, HighContrastTakesTheSystemColoursByRole) {
  const auto [ratio, scale] = GetParam();
  const shell::SystemColours system{{255, 255, 255}, {0, 0, 0}, {0, 120, 215}};
  const QImage image = Paint(SmallDrawing(), ratio, scale, &system);
  EXPECT_EQ(At(image, 1, 1, ratio, scale), system.window);    // paper
  EXPECT_EQ(At(image, 15, 15, ratio, scale), system.text);    // a mark
  EXPECT_EQ(At(image, 50, 15, ratio, scale), system.text);    // the lit side
  EXPECT_EQ(At(image, 40, 15, ratio, scale), system.window);  // the dark side
  EXPECT_EQ(At(image, 15, 35, ratio, scale), system.text);
  EXPECT_GT(Count(image, {40, 43, 45, 13}, system.text, ratio, scale), 10);
}

// The window at one and two device pixels a pixel, and a page at three.
INSTANTIATE_TEST_SUITE_P(Surfaces, DrawingPainter,
                         testing::Values(Surface{1.0, 1.0}, Surface{2.0, 1.0}, Surface{1.0, 3.0}),
                         [](const testing::TestParamInfo<Surface>& p) {
                           return "Ratio" + std::to_string(static_cast<int>(p.param.ratio)) + "Scale" +
                                  std::to_string(static_cast<int>(p.param.scale));
                         });

TEST(DrawingPainter, ShownColourByRole) {
  const shell::SystemColours system{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  const d::Colour own{9, 9, 9};
  struct Case {
    d::Role role;
    d::Colour want;
  };
  for (const Case c :
       {Case{d::Role::Paper, system.window}, Case{d::Role::MoonDark, system.window},
        Case{d::Role::Ink, system.text}, Case{d::Role::Muted, system.text},
        Case{d::Role::Blue, system.text}, Case{d::Role::MoonLit, system.text},
        Case{d::Role::Today, system.highlight}, Case{d::Role::Accent, system.highlight}}) {
    EXPECT_EQ(shell::ShownColour(c.role, own, &system), c.want) << static_cast<int>(c.role);
    EXPECT_EQ(shell::ShownColour(c.role, own, nullptr), own);
  }
}

}  // namespace
