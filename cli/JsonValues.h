#pragma once
// The raw numbers behind the rows, written into "values" of --json, one
// writer per group of rows.

#include "cli/JsonReport.h"
#include "report/ReportEngine.h"

namespace cli {

// The phase model's four outputs and the age split.
void WritePhaseValues(JsonWriter& w, const report::ReportEngine& engine);
// The observer's place.
void WritePlaceValues(JsonWriter& w, const report::ReportEngine& engine);
// Phase instants, lunation, seasons, localOffsetHours.
void WritePhaseEventValues(JsonWriter& w, const report::ReportEngine& engine);
// Rise, transit, set, positions, twilight, day length of both bodies.
void WriteDayEventValues(JsonWriter& w, const report::ReportEngine& engine);
// The lunar day and its two instants.
void WriteLunarDayValues(JsonWriter& w, const report::ReportEngine& engine);

}  // namespace cli
