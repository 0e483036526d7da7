#include "report/LinePainter.h"

#include <gtest/gtest.h>

#include "platform/RecordingCanvas.h"

namespace report {
namespace {

TEST(DrawLine, RepaintsOnlyChangedRowsAndErasesTheOldExtent) {
  platform::RecordingCanvas canvas(8, 16);
  LineCache cache;
  EXPECT_TRUE(DrawLine(cache, 3, 16, 80, false, canvas, "a long first text"));
  EXPECT_FALSE(DrawLine(cache, 3, 16, 80, false, canvas, "a long first text"));
  EXPECT_EQ(canvas.CountTextOutAt(80, 32), 1);

  // A shorter text leaves nothing of the longer one.
  EXPECT_TRUE(DrawLine(cache, 3, 16, 80, false, canvas, "short"));
  EXPECT_EQ(canvas.VisibleAt(80, 32), "short");
  EXPECT_FALSE(canvas.AnyVisibleOverlapping(80 + 5 * 3, 32, 12 * 3, 16));
  // Only the old extent was erased, not the whole row.
  const auto& fill = canvas.calls()[canvas.calls().size() - 2];
  EXPECT_EQ(fill.kind, platform::RecordingCanvas::Kind::FillRect);
  EXPECT_EQ(fill.width, 17 * 3);
  EXPECT_EQ(fill.height, 16);

  // Forced: painted again although unchanged.
  EXPECT_TRUE(DrawLine(cache, 3, 16, 80, true, canvas, "short"));
  EXPECT_EQ(canvas.CountTextOutAt(80, 32), 3);
}

TEST(DrawLine, CutsTextsTo59Characters) {
  platform::RecordingCanvas canvas(8, 16);
  LineCache cache;
  const std::string longText(70, 'x');
  DrawLine(cache, 1, 16, 0, false, canvas, longText);
  EXPECT_EQ(cache.rows[1].text.size(), 59u);
  EXPECT_EQ(canvas.VisibleAt(0, 0).size(), 59u);
  // Differences beyond the cut do not repaint.
  EXPECT_FALSE(DrawLine(cache, 1, 16, 0, false, canvas, longText + "yz"));
}

TEST(DrawLine, TheTwoColumnsKeepTheirOwnCaches) {
  platform::RecordingCanvas canvas(8, 16);
  LineCache column1, column2;
  DrawLine(column1, 18, 16, 80, false, canvas, "22:33 UTC  7 December 1999");
  DrawLine(column2, 18, 16, 208, false, canvas, "Lunation: 952");
  EXPECT_FALSE(DrawLine(column1, 18, 16, 80, false, canvas, "22:33 UTC  7 December 1999"));
  EXPECT_TRUE(DrawLine(column2, 18, 16, 208, false, canvas, "Lunation: 953"));
  EXPECT_EQ(canvas.VisibleAt(80, 17 * 16), "22:33 UTC  7 December 1999");
  EXPECT_EQ(canvas.VisibleAt(208, 17 * 16), "Lunation: 953");
}

}  // namespace
}  // namespace report
