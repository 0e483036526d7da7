#pragma once
// The event groups a pass runs at fixed steps; each fetches its values from
// the astronomy and paints its rows.

#include "report/Pass.h"

namespace report {

// Step 9, simulated mode: the computer's local time of the display instant
// (row 2), localOffsetHours and eventYear.
void RunLocalTimeGroup(Pass& pass);

// Step 11, every pass: rise, transit and set of both bodies (rows 10 and 11).
void RunRiseTransitSetGroup(Pass& pass);

// Step 12: the lunar day (row 6).
void RunDayGroup(Pass& pass);

// Step 13: day length, the Sun's times and the place (rows 13, 14, 16).
void RunSunGroup(Pass& pass);

// Step 14, every pass: the Sun's azimuth and altitude (row 15).
void RunSunPositionGroup(Pass& pass);

// Step 17: phase table, lunations, equinoxes and solstices (rows 18-25, 27, 28).
void RunLunationGroup(Pass& pass);

// Step 7: the moon picture shaded to the phase, and the badge.
void DrawMoonPictureStep(Pass& pass);

}  // namespace report
