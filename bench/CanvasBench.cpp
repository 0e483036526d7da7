// The desktop canvas's share of a shown window's second: one live pass
// painted into the window's backing image (the rows that changed: the two
// clocks, the solunar angle, the Moon's and the Sun's positions), at one
// and two device pixels per pixel. Offscreen, so no window system counts.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "platform/qt/ImageCanvas.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"
#include "resources/Images.h"

namespace {

QFont WindowFont() {  // the desktop window's report font
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(10);
  font.setBold(true);
  return font;
}

void BM_CanvasLivePass(benchmark::State& state) {
  const qreal dpr = static_cast<qreal>(state.range(0));
  platform::FakeClock clock{1735732800 /* 2025-01-01 12:00 UTC */, 60};
  platform::FakeZone zone;
  platform::RecordingAlerts alerts;
  report::ReportEngine engine{report::ReportServices{clock, zone, alerts}};
  report::InitialiseEngine(engine);
  engine.moonPhoto = &resources::MoonPhotograph();
  engine.moonPhoto2x = dpr > 1 ? &resources::MoonPhotograph(2) : nullptr;
  engine.badge = &resources::BadgeBitmap();
  engine.badge2x = dpr > 1 ? &resources::BadgeBitmap(2) : nullptr;
  QImage image(static_cast<int>(570 * dpr), static_cast<int>(465 * dpr), QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::black);
  platform::ImageCanvas canvas(image, WindowFont());
  report::PaintMainWindow(engine, canvas, true, false);
  report::PaintMainWindow(engine, canvas, true, true);
  canvas.TakeChanged();
  for (auto _ : state) {
    clock.Advance(1);
    report::DrawReport(engine, canvas, false);
    benchmark::DoNotOptimize(canvas.TakeChanged());
  }
}
BENCHMARK(BM_CanvasLivePass)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
