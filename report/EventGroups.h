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

// Where the moon picture goes (28 x charW, 10), before any line is painted.
void PlaceMoonPicture(Pass& pass);

// The moon picture shaded to the phase, and the badge. Runs last in the
// pass, so the picture and the lines that reach into its square never
// cover each other: the square is painted (the photograph, or black near
// new moon) and those lines' letters drawn over it. The square is painted
// again only when its picture changed, a line reaching into it was painted,
// or the pass is a full repaint; the badge on full repaints.
void DrawMoonPictureStep(Pass& pass);

}  // namespace report
