// The window's canvas paints the same pixels as the plain canvas it grew
// from (a painter per call, every pass shown whole), pass after pass: the
// speed-ups change nothing on the screen.

#include <gtest/gtest.h>

#include "report/Commands.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"
#include "resources/Images.h"
#include "tests/ui-qt/ReferenceCanvas.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/Icons.h"
#include "ui-qt/ReportView.h"

namespace {

void SamePixelsAsThePlainCanvas(double devicePixelRatio) {
  uitest::Shell s;
  s.devicePixelRatio = devicePixelRatio;
  ui::MainWindow& w = s.Start(false);
  ASSERT_EQ(w.view()->image().devicePixelRatio(), devicePixelRatio);

  report::ReportEngine ref{report::ReportServices{s.clock, s.zone, s.alerts}};
  report::InitialiseEngine(ref);
  ref.layout = w.engine().layout;  // the columns and the picture where the window measured them
  ref.moonPhoto = &resources::MoonPhotograph();
  ref.badge = &resources::BadgeBitmap();
  if (devicePixelRatio > 1.0) {
    ref.moonPhoto2x = &resources::MoonPhotograph(2);
    ref.badge2x = &resources::BadgeBitmap(2);
  }
  QImage image(w.view()->image().size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(w.view()->image().devicePixelRatio());
  image.fill(Qt::black);
  uitest::ReferenceCanvas canvas(image, w.view()->font());
  report::PaintMainWindow(ref, canvas, true, true);  // the window's start, shown
  ASSERT_EQ(w.view()->image(), image);

  auto both = [&](const std::function<void(report::DisplayState&)>& change, bool force) {
    change(w.engine().display);
    change(ref.display);
    if (force) {
      w.Command(ui::command::kPause);  // a command's full pass...
      w.Command(ui::command::kRun);
      report::CommandPause(ref.display);
      report::PaintMainWindow(ref, canvas, true, true);
      report::CommandRun(ref.display);
      report::PaintMainWindow(ref, canvas, true, true);
    } else {
      w.Tick();
      report::PaintMainWindow(ref, canvas, false, true);
    }
  };
  const auto none = [](report::DisplayState&) {};
  for (int i = 0; i < 5; ++i) {  // ticks of the clock
    s.clock.Advance(1);
    both(none, false);
    ASSERT_EQ(w.view()->image(), image) << "tick " << i;
  }
  s.clock.Advance(61);
  both(none, false);
  EXPECT_EQ(w.view()->image(), image);
  struct Step {
    long long at;
    const char* what;
  };
  for (const Step step : {Step{1693447200, "blue moon"}, Step{1692178680, "new moon"},
                          Step{1563624000, "20 July"}, Step{1736251200, "first quarter"}}) {
    SCOPED_TRACE(step.what);
    s.clock.Set(step.at);
    both(none, false);
    EXPECT_EQ(w.view()->image(), image);
    both(none, true);
    EXPECT_EQ(w.view()->image(), image);
    s.clock.Advance(1);
    both(none, false);
    EXPECT_EQ(w.view()->image(), image);
  }
  // A place named in other scripts, one written right to left.
  for (const char* name :
       {"Tel Aviv \xd7\xaa\xd7\x9c \xd7\x90\xd7\x91\xd7\x99\xd7\x91", "Z\xc3\xbcrich  Ost"}) {
    w.engine().observer.name = name;
    ref.observer.name = name;
    both(none, true);
    EXPECT_EQ(w.view()->image(), image) << name;
  }
  // Fast forward: every tick an hour on.
  both([](report::DisplayState& ds) { report::CommandFastForward(ds); }, false);
  for (int i = 0; i < 30; ++i) {
    both(none, false);
    ASSERT_EQ(w.view()->image(), image) << "fast " << i;
  }
}

TEST(CanvasPixels, TheSamePixelsAsThePlainCanvasAt1x) { SamePixelsAsThePlainCanvas(1.0); }

// At two device pixels per pixel the texts are placed in finer steps.
TEST(CanvasPixels, TheSamePixelsAsThePlainCanvasAt2x) { SamePixelsAsThePlainCanvas(2.0); }

// The window icon is read from the installed pictures; the phase icons are
// drawn at the size asked for, the same pixels as drawn directly.
TEST(CanvasPixels, IconsAreThere) {
  EXPECT_FALSE(ui::WindowQIcon().pixmap(16, 16).isNull());
  EXPECT_FALSE(ui::WindowQIcon().pixmap(64, 64).isNull());
  const QImage drawn = ui::PhaseQIcon(5).pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
  const resources::IconImage direct = resources::PhaseIcon(5, 22);
  QImage expected(22, 22, QImage::Format_ARGB32);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 22; ++x)
      expected.setPixel(x, y, direct.argb[static_cast<std::size_t>(y) * 22 + x]);
  EXPECT_EQ(drawn, QPixmap::fromImage(expected).toImage().convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
