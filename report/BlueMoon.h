#pragma once
// The blue moon: the second full moon of a calendar month, decided from the
// phase events themselves, so it does not depend on which passes ran before.

namespace report {

// True when the full moon nearest `instant` (JD, UT) is a blue moon: the
// full moon before it fell in the same calendar month. Both full-moon
// instants are shifted by `offsetDays` before their months are taken: the
// local clock minus universal time in live mode (local months), 0 in
// simulated mode (universal months). The report asks on the full-moon day
// (whole days of the age 14), when the nearest full moon is the current
// lunation's.
bool IsBlueMoon(double instant, double offsetDays);

}  // namespace report
