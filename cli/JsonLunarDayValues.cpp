#include "cli/JsonValues.h"

namespace cli {

void WriteLunarDayValues(JsonWriter&, const report::ReportEngine&) {}

}  // namespace cli
