#include "cli/JsonValues.h"

namespace cli {
namespace {

void Field(JsonWriter& w, const char* key, double value) {
  w.Key(key);
  w.Number(value);
}

// What the report reads of one body: event times as UT hours after the day's
// 0h or outcome codes, the current azimuth (magnetic) and apparent altitude.
void WriteBody(JsonWriter& w, const astro::BodyEvents& b) {
  Field(w, "riseTime", b.riseTime);
  Field(w, "transitTime", b.transitTime);
  Field(w, "setTime", b.setTime);
  Field(w, "azimuth", b.azimuth);
  Field(w, "altitude", b.altitude);
}

}  // namespace

void WriteDayEventValues(JsonWriter& w, const report::ReportEngine& engine) {
  w.Key("sun");
  w.BeginObject();
  WriteBody(w, engine.sun);
  Field(w, "morningTwilight", engine.sun.morningTwilight);
  Field(w, "eveningTwilight", engine.sun.eveningTwilight);
  Field(w, "dayLength", engine.sun.dayLength);
  w.EndObject();
  w.Key("moon");
  w.BeginObject();
  WriteBody(w, engine.moon);
  Field(w, "topoSemiDiameter", engine.moon.topoSemiDiameter);
  w.EndObject();
}

}  // namespace cli
