#include "cli/Session.h"

#include <cstdio>

#include "astro/SetTime.h"
#include "report/Commands.h"
#include "report/StartUp.h"

namespace cli {

void StderrAlerts::ShowWarning(std::string_view caption, std::string_view text) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

Session::Session(platform::Clock& clock, platform::SystemZone& zone, platform::SettingsStore* settings)
    : engine(report::ReportServices{clock, zone, alerts, settings}) {
  engine.shell = &shell;
}

void Session::Start(const PlaceOption* place) {
  Place(place);
  FirstPasses();
}

void Session::Place(const PlaceOption* place) {
  report::InitialiseEngine(engine);
  if (place != nullptr) ApplyPlaceOption(*place, engine.observer, engine.services.zone);
}

void Session::FirstPasses() {
  canvas.ClearPicture();
  report::PaintMainWindow(engine, canvas, true, false);
  report::PaintMainWindow(engine, canvas, true, true);
}

void Session::SetTime(double jd) {
  const astro::SetTimeWorkingInstant dialog(jd);
  report::CommandSetTime(engine.display, dialog.jd());
  Repaint();
}

void Session::Tick() { report::PaintMainWindow(engine, canvas, false, true); }

void Session::Repaint() {
  canvas.ClearPicture();  // a full repaint starts from the black window
  report::PaintMainWindow(engine, canvas, true, true);
}

}  // namespace cli
