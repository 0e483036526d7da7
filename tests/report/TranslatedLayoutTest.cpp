// The report's layout in another language: the value column clears the
// longest translated label, the report widens for the longest month name,
// and English measures as before. Uses the catalogues the build compiled.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>
#include <string>

#include "i18n/Language.h"
#include "i18n/Messages.h"
#include "platform/RecordingCanvas.h"
#include "report/Layout.h"
#include "report/StringTable.h"
#include "tests/report/EngineFixture.h"

namespace {

struct Installed {
  explicit Installed(const char* language) {
    loaded = i18n::LoadLanguage({language}, {QUILLET_BUILD_LOCALE_DIR}, true);
    i18n::InstallCatalogue(loaded.catalogue);
  }
  ~Installed() { i18n::InstallCatalogue(nullptr); }
  i18n::LoadedLanguage loaded;
};

TEST(TranslatedLayout, ValueColumnClearsEveryTranslatedLabel) {
#ifdef _WIN32
  GTEST_SKIP() << "the build's catalogue folder is a POSIX path";
#endif
  platform::RecordingCanvas canvas(8, 16, 3);
  const report::ReportLayout english = report::MeasureLayout(canvas);
  for (const char* language : {"de", "ru", "en_XA"}) {
    SCOPED_TRACE(language);
    Installed in(language);
    ASSERT_TRUE(in.loaded.catalogue) << in.loaded.warning;
    const report::ReportLayout layout = report::MeasureLayout(canvas);
    report::TextRing ring;
    int longest = 0;
    for (int row = 0; row < 31; ++row) {
      const std::string label = ring.LoadText(report::text::kFirstLabel + row);
      if (label.empty()) continue;
      const int end = report::kLabelX + canvas.GetTextExtent(label).width;
      longest = std::max(longest, end);
      // One blank (less the slack) at least between a label and its value.
      EXPECT_GE(layout.valueX - end, canvas.GetTextExtent(" ").width - report::kBlankSlack) << label;
    }
    EXPECT_GE(layout.width, english.width);
    if (std::string(language) == "en_XA") {
      // Labels 40 percent longer than the English ones: the column moves.
      EXPECT_GT(longest, english.valueX);
      EXPECT_GT(layout.valueX, english.valueX);
    }
  }
  // Without a catalogue, the layout is the English one again.
  const report::ReportLayout again = report::MeasureLayout(canvas);
  EXPECT_EQ(again.valueX, english.valueX);
  EXPECT_EQ(again.width, english.width);
  EXPECT_EQ(again.pictureX, english.pictureX);
}

}  // namespace

namespace {

// A whole pass in each language, in three fonts: no two texts of a row
// overlap (a label and its value, a value and the lunation or the second
// season value).
TEST(TranslatedLayout, NoTwoTextsOfARowOverlap) {
#ifdef _WIN32
  GTEST_SKIP() << "the build's catalogue folder is a POSIX path";
#endif
  for (const char* language : {"de", "fr", "ru", "ja", "pl", "en_XA"}) {
    for (const int advance : {3, 5, 8}) {
      SCOPED_TRACE(testing::Message() << language << ", advance " << advance);
      Installed in(language);
      ASSERT_TRUE(in.loaded.catalogue) << in.loaded.warning;
      testing_support::EngineFixture f(1798977600);  // 2027-01-03 12:00 UT
      f.canvas = platform::RecordingCanvas(testing_support::kCharW, testing_support::kLine, advance);
      const report::ReportLayout layout = report::MeasureLayout(f.canvas);
      f.engine.layout = layout;  // as the window measures it for its font
      f.Start();
      // Every text drawn, the last at each place (the canvas's visible texts
      // lose one a later text's box erases, which would hide an overlap).
      std::map<std::pair<int, int>, std::string> drawn;
      for (const auto& call : f.canvas.calls())
        if (call.kind == platform::RecordingCanvas::Kind::TextOut) drawn[{call.y, call.x}] = call.text;
      struct Text {
        int x, y;
        std::string text;
      };
      std::vector<Text> texts;
      for (const auto& [at, text] : drawn)
        if (!text.empty()) texts.push_back({at.second, at.first, text});
      ASSERT_GT(texts.size(), 30u);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const int endI = texts[i].x + f.canvas.GetTextExtent(texts[i].text).width;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          if (texts[j].y != texts[i].y) continue;
          const int endJ = texts[j].x + f.canvas.GetTextExtent(texts[j].text).width;
          EXPECT_TRUE(endI <= texts[j].x || endJ <= texts[i].x)
              << "'" << texts[i].text << "' and '" << texts[j].text << "'";
        }
      }
    }
  }
}

}  // namespace
