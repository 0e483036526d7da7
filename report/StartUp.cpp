#include "report/StartUp.h"

namespace report {

void InitialiseEngine(ReportEngine& engine) {
  engine.display = DisplayState{};
  const std::uint32_t zoneState = engine.services.zone.GetTimeZoneInformation(engine.systemZone);
  // The default city row until the city table and the settings exist.
  location::ObserverLocation& p = engine.observer;
  p.name = "Ulan-Ude, Buryatia";
  p.latitude = 51.0 + 48.0 / 60.0 + 28.0 / 3600.0;
  p.longitude = -(107.0 + 26.0 / 60.0 + 16.0 / 3600.0);
  p.magneticDeclination = 0.0;
  p.zoneHours = zoneState == platform::TIME_ZONE_ID_DAYLIGHT ? -9.0 : -8.0;
  p.cityIndex = location::kDefaultCityIndex;
  // parallaxDeg 0, sinParallax 0, semiDiameter 0.2667, radiusKm 1738, the rest 0.
  engine.sun = astro::BodyEvents{};
  engine.moon = astro::BodyEvents{};
}

}  // namespace report
