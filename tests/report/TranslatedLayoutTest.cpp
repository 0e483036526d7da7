// The report's layout in another language: the value column clears the
// longest translated label, the report widens for the longest month name,
// and English measures as before. Uses the catalogues the build compiled.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "i18n/Language.h"
#include "i18n/Messages.h"
#include "platform/RecordingCanvas.h"
#include "report/Layout.h"
#include "report/StringTable.h"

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
