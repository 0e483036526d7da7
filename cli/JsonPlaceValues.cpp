#include "cli/JsonValues.h"

namespace cli {

void WritePlaceValues(JsonWriter& w, const report::ReportEngine& engine) {
  const location::ObserverLocation& p = engine.observer;
  w.Key("name");
  w.String(p.name);
  w.Key("latitude");
  w.Number(p.latitude);
  w.Key("longitude");
  w.Number(p.longitude);
  w.Key("zoneHours");
  w.Number(p.zoneHours);
  w.Key("magneticDeclination");
  w.Number(p.magneticDeclination);
  w.Key("heightFeet");
  w.Number(p.heightFeet);
  w.Key("cityIndex");
  w.Integer(p.cityIndex);
  w.Key("zoneIndex");
  w.Integer(p.zoneIndex);
}

}  // namespace cli
