#include "cli/JsonValues.h"

namespace cli {

void WritePhaseValues(JsonWriter& w, const report::ReportEngine& engine) {
  const report::PassValues& v = engine.values;
  w.Key("illuminatedFraction");
  w.Number(v.phase.illuminatedFraction);
  w.Key("age");
  w.Number(v.phase.age);
  w.Key("distance");
  w.Number(v.phase.distance);
  w.Key("phaseFraction");
  w.Number(v.phase.phaseFraction);
  w.Key("ageDays");
  w.Integer(v.age.days);
  w.Key("ageHours");
  w.Integer(v.age.hours);
  w.Key("ageMinutes");
  w.Integer(v.age.minutes);
}

}  // namespace cli
