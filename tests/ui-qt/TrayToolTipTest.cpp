// The tray's tooltip over D-Bus: the program's name and the tip's first
// line as the title, the rest as the description, trimmed.
#include <gtest/gtest.h>

#include "report/StringTable.h"
#include "ui-qt/TrayToolTip.h"

namespace {

TEST(TrayToolTip, TitleIsTheNameAndTheFirstLineDescriptionTheRest) {
  const QString name = QString::fromUtf8(report::StringTableEntry(report::text::kProgramName));
  ASSERT_FALSE(name.isEmpty());
  struct Case {
    QString tip;
    QString title;
    QString description;
  } cases[] = {
      {QStringLiteral("Moon: 3 days 4 hours. \nLocation: Berlin"),
       name + QStringLiteral(" \u2014 Moon: 3 days 4 hours."), QStringLiteral("Location: Berlin")},
      {QStringLiteral("Moon: 0 days 1 hour. \nLocation: Berlin (CET) "),
       name + QStringLiteral(" \u2014 Moon: 0 days 1 hour."), QStringLiteral("Location: Berlin (CET)")},
      {name, name, QString()},  // before the first pass: the name alone
      {QString(), name, QString()},
      {QStringLiteral("one\ntwo\nthree"), name + QStringLiteral(" \u2014 one"),
       QStringLiteral("two\nthree")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip.toStdString());
    const ui::TrayToolTipText text = ui::SplitTrayTip(name, c.tip);
    EXPECT_EQ(text.title, c.title);
    EXPECT_EQ(text.description, c.description);
  }
}

}  // namespace
