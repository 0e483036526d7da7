#pragma once
// The terminal report's program state: the services, the engine and the
// text canvas, started as the window would be.

#include <memory>
#include <string>

#include "cli/PlaceOption.h"
#include "cli/TextCanvas.h"
#include "platform/Clock.h"
#include "report/ReportEngine.h"

namespace cli {

// Keeps the title, tip and icon the pass hands over.
class RecordingShell final : public report::ShellSink {
 public:
  void SetWindowTitle(std::string_view t) override { title.assign(t); }
  void SetTrayIcon(int i, std::string_view t) override {
    iconIndex = i;
    tip.assign(t);
  }
  std::string title, tip;
  int iconIndex = 0;
};

// Writes warnings to standard error; remembers a quit request.
class StderrAlerts final : public platform::Alerts {
 public:
  void ShowWarning(std::string_view caption, std::string_view text) override;
  void RequestQuit(int exitCode) override {
    quitRequested = true;
    quitCode = exitCode;
  }
  bool quitRequested = false;
  int quitCode = 0;
};

struct Session {
  // `settings`: where the stored place is read from (null: the default city).
  Session(platform::Clock& clock, platform::SystemZone& zone,
          platform::SettingsStore* settings = nullptr);

  // The start-up pass (window minimised), then the window opened: a full
  // repaint with the labels. `place`: the place of this run instead of the
  // stored one.
  void Start(const PlaceOption* place = nullptr);
  // The two halves of Start: the engine's start values and the place (again
  // after the computer's zone changed), then the two start-up passes.
  void Place(const PlaceOption* place);
  void FirstPasses();
  // OK in Set Universal Time at `jd`, then the full repaint.
  void SetTime(double jd);
  // A timer tick.
  void Tick();
  // A pass with forceAll after a command.
  void Repaint();

  StderrAlerts alerts;
  RecordingShell shell;
  report::ReportEngine engine;
  TextCanvas canvas;
};

}  // namespace cli
