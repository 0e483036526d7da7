#pragma once
// What window creation does to the engine: the display state's start values,
// the stored place, the system zone record.

#include "report/ReportEngine.h"

namespace report {

// Start values of the display state, the observer's place (the stored one,
// or the default city), the computer's zone record.
void InitialiseEngine(ReportEngine& engine);

// After OK in Select location: the computer's zone record is read again, as
// at start-up, and the next pass repaints everything.
void PlaceCommitted(ReportEngine& engine);

}  // namespace report
