#include "report/StartUp.h"

#include "location/Settings.h"

namespace report {

void InitialiseEngine(ReportEngine& engine) {
  engine.display = DisplayState{};
  engine.services.zone.GetTimeZoneInformation(engine.systemZone);
  // The stored place (or the default city), then its observer terms.
  platform::NoSettingsStore noSettings;
  platform::SettingsStore& settings = engine.services.settings != nullptr ? *engine.services.settings
                                                                          : noSettings;
  location::ReadStartupSettings(engine.observer, settings, engine.services.zone);
  // parallaxDeg 0, sinParallax 0, semiDiameter 0.2667, radiusKm 1738, the rest 0.
  engine.sun = astro::BodyEvents{};
  engine.moon = astro::BodyEvents{};
}

void PlaceCommitted(ReportEngine& engine) {
  engine.services.zone.GetTimeZoneInformation(engine.systemZone);
  engine.RedrawAll();
}

}  // namespace report
