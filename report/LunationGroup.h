#pragma once
// The phase events as the report asks for them: an invalid phase selector is
// shown to the user as the internal error and ends the program, while the
// pass carries on with the mean time it was given.

#include "astro/PhaseEvents.h"
#include "report/ReportEngine.h"

namespace report {

// TRUEPHASE; on an invalid selector shows "Quillet: Internal Error" with
// "TRUEPHASE called with invalid phase selector.", requests quit with exit
// code 1, and returns the uncorrected mean time.
double TruePhaseWithAlert(ReportEngine& engine, double k, double selector);

// PHASEHUNT with the same alert should one of its phases report an invalid
// selector.
astro::PhaseTable PhaseHuntWithAlert(ReportEngine& engine, double jd, double offset);

}  // namespace report
