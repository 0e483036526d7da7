// The report's layout for a font: the grid's columns unless a label or the
// widest season row would come closer than a blank to the next text.

#include <gtest/gtest.h>

#include "platform/RecordingCanvas.h"
#include "report/Layout.h"

namespace {

TEST(ReportLayout, TheGridUnlessALabelOrTheSeasonRowWouldTouch) {
  struct Case {
    int charW, advance;
    int valueX, width;
  };
  // Every character `advance` wide: the longest label (26 characters) ends
  // at 3 + 26 x advance; the widest season texts (five-digit years) are 29
  // and 28 characters.
  const Case cases[] = {
      {8, 2, 80, 38 * 8},         // labels end at 55, the row at 158 + 56
      {8, 3, 81 + 3, 38 * 8},     // labels end at 81, past the column: moved a blank past them
      {20, 7, 200, 38 * 20},      // labels end at 185, 15 short of the column: the grid
      {19, 7, 185 + 7, 38 * 19},  // labels end at 185, 5 short of 190: moved to a blank after
      // Labels end at 133; the second season value at 138 + 120 + 5 ends at
      // 403, past the grid's 304: a blank after it.
      {8, 5, 133 + 5, 403 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "charW " << c.charW << ", advance " << c.advance);
    platform::RecordingCanvas canvas(c.charW, 16, c.advance);
    const report::ReportLayout layout = report::MeasureLayout(canvas);
    EXPECT_EQ(layout.charW, c.charW);
    EXPECT_EQ(layout.valueX, c.valueX);
    EXPECT_EQ(layout.width, c.width);
  }
}

}  // namespace
