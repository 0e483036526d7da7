#include "cli/JsonValues.h"

namespace cli {

void WritePlaceValues(JsonWriter&, const report::ReportEngine&) {}

}  // namespace cli
