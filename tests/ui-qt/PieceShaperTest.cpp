// Texts put together from kept pieces get the glyphs and places the whole
// text shaped at once gets: every text the report paints over years of
// passes, every city's name, and the pairs the window's font kerns or joins.

#include <gtest/gtest.h>

#include <QTextLayout>
#include <algorithm>
#include <set>
#include <string>

#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/ImageCanvas.h"
#include "report/Commands.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/ReportView.h"

namespace {

struct Shaped {
  QList<quint32> glyphs;
  QList<QPointF> positions;  // on the baseline
  int advance = 0;
};

Shaped ShapeAtOnce(const QFont& font, const std::string& text) {
  QTextLayout layout(QString::fromStdString(text), font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  Shaped shaped;
  shaped.advance = qRound(line.naturalTextWidth());
  for (const QGlyphRun& run : layout.glyphRuns()) {
    shaped.glyphs += run.glyphIndexes();
    for (QPointF at : run.positions()) shaped.positions.append(at - QPointF(0, line.ascent()));
  }
  return shaped;
}

// What the report paints: forced and plain passes, live and simulated, from
// the year -3000 to 9000, at places north and south, east and west.
std::set<std::string> ReportTexts() {
  platform::FakeClock clock{uitest::kTestInstant, 60};
  platform::FakeZone zone;
  platform::RecordingAlerts alerts;
  report::ReportEngine engine{report::ReportServices{clock, zone, alerts}};
  report::InitialiseEngine(engine);
  platform::RecordingCanvas canvas;
  std::set<std::string> texts;
  auto collect = [&] {
    for (const auto& call : canvas.calls())
      if (!call.text.empty()) texts.insert(call.text);
    canvas.ClearCalls();
  };
  report::PaintMainWindow(engine, canvas, true, true);
  for (int i = 0; i < 40; ++i) {
    clock.Advance(86400 * 9 + 3607);
    location::LoadCity(engine.observer, i * 9, zone);
    location::ComputeObserverTerms(engine.observer);
    report::PaintMainWindow(engine, canvas, i % 2 == 0, true);
    collect();
  }
  report::CommandSuperFast(engine.display);
  for (int i = 0; i < 40; ++i) {
    engine.display.displayInstant = 625000.0 + i * 81234.567;  // about -3000 ... 9000
    report::PaintMainWindow(engine, canvas, true, true);
    collect();
  }
  return texts;
}

TEST(PieceShaper, ReportTextsAndCityNamesGetTheWholeTextsGlyphsAndPlaces) {
  uitest::Shell s;
  const QFont font = s.Start(false).view()->font();
  std::set<std::string> texts = ReportTexts();
  ASSERT_GT(texts.size(), 500u);
  for (const location::CityRecord& city : location::kCityTable) {
    texts.insert(city.name);
    texts.insert(std::string("* ") + city.name + " *");
  }
  // Pairs the font kerns or joins, at the meeting of pieces and inside them,
  // blanks before and after.
  for (const char* text : {"Ty.", "r, y. V, T. f: AVA", "office ffi", "  x", "y ", "x  ", ":",
                           "L'Aquila", "(-5)", "7/4", "W.", "Yr.", "\"A\""})
    texts.insert(text);

  platform::PieceShaper shaper(font);
  int composed = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    platform::PieceShaper::Line line;
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    ASSERT_EQ(shaper.Compose(text, line), ascii);
    if (!ascii) continue;
    ++composed;
    const Shaped whole = ShapeAtOnce(font, text);
    EXPECT_EQ(line.advance, whole.advance);
    EXPECT_EQ(line.run.glyphIndexes(), whole.glyphs);
    EXPECT_EQ(line.run.positions(), whole.positions);
  }
  EXPECT_GT(composed, 1000);
}

TEST(PieceShaper, TextsBeyondAsciiAreShapedWhole) {
  uitest::Shell s;
  platform::PieceShaper shaper(s.Start(false).view()->font());
  platform::PieceShaper::Line line;
  EXPECT_FALSE(shaper.Compose("Z\xc3\xbcrich", line));
  EXPECT_FALSE(shaper.Compose("tab\there", line));
  EXPECT_FALSE(shaper.Compose("", line));
  EXPECT_TRUE(shaper.Compose("Zurich", line));
}

}  // namespace
