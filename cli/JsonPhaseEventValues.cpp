#include "cli/JsonValues.h"

namespace cli {

void WritePhaseEventValues(JsonWriter& w, const report::ReportEngine& engine) {
  const report::PassValues& v = engine.values;
  w.Key("phaseTable");
  w.BeginArray();
  for (double jd : v.phaseTable.instants) w.Number(jd);
  w.EndArray();
  w.Key("lunation");
  w.Integer(v.lunation);
  w.Key("seasons");
  w.BeginArray();
  for (double jd : v.seasons) w.Number(jd);
  w.EndArray();
  w.Key("eventYear");
  w.Integer(engine.display.eventYear);
  w.Key("localOffsetHours");
  w.Number(engine.display.localOffsetHours);
}

}  // namespace cli
