#include "cli/JsonValues.h"

namespace cli {

void WriteDayEventValues(JsonWriter&, const report::ReportEngine&) {}

}  // namespace cli
