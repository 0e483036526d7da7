#pragma once
// What window creation does to the engine: the display state's start values,
// the stored place, the system zone record.

#include "report/ReportEngine.h"

namespace report {

// Start values of the display state, the observer's place (the stored one,
// or the default city), the computer's zone record.
void InitialiseEngine(ReportEngine& engine);

}  // namespace report
