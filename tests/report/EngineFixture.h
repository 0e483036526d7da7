#pragma once
// A report engine on a fake clock, a fake zone and a recording canvas.

#include <string>

#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemZone.h"
#include "report/Commands.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"

namespace testing_support {

inline constexpr int kCharW = 8;
inline constexpr int kLine = 16;

class RecordingShell final : public report::ShellSink {
 public:
  void SetWindowTitle(std::string_view t) override { titles.emplace_back(t); }
  void SetTrayIcon(int i, std::string_view t) override {
    iconIndex = i;
    tip.assign(t);
  }
  std::vector<std::string> titles;
  std::string tip;
  int iconIndex = -1;
};

struct EngineFixture {
  explicit EngineFixture(long long unixSeconds = 946728000, int localOffsetMinutes = 0)
      : clock(unixSeconds, localOffsetMinutes) {
    engine.shell = &shell;
    report::InitialiseEngine(engine);
  }
  // The start-up pass (window minimised), then the window opened.
  void Start() {
    report::PaintMainWindow(engine, canvas, true, false);
    report::PaintMainWindow(engine, canvas, true, true);
  }
  void Tick() { report::PaintMainWindow(engine, canvas, false, true); }
  void Repaint() { report::PaintMainWindow(engine, canvas, true, true); }
  // The column-1 text visible in a row.
  std::string Row(int row) { return canvas.VisibleAt(10 * kCharW, (row - 1) * kLine); }

  platform::FakeClock clock;
  platform::FakeZone zone;
  platform::RecordingAlerts alerts;
  report::ReportEngine engine{report::ReportServices{clock, zone, alerts}};
  platform::RecordingCanvas canvas{kCharW, kLine};
  RecordingShell shell;
};

}  // namespace testing_support
