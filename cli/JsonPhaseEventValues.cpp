#include "cli/JsonValues.h"

namespace cli {

void WritePhaseEventValues(JsonWriter&, const report::ReportEngine&) {}

}  // namespace cli
