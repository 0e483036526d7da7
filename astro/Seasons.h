#pragma once
// Equinoxes and solstices: a mean instant from a polynomial in the year,
// corrected by 24 periodic terms. The polynomials of the years +1000 to +3000
// serve every year. The result is a dynamical-time instant, used as if it were
// universal time.

namespace astro {

// Selectors of SeasonInstant.
inline constexpr int kMarchEquinox = 1;
inline constexpr int kJuneSolstice = 2;
inline constexpr int kSeptemberEquinox = 3;
inline constexpr int kDecemberSolstice = 4;

// Mean instant (JD) of event `index` (0 March equinox ... 3 December solstice)
// of `year`; 0 for an index outside 0 ... 3.
double SeasonMeanInstant(int index, double year);

// S = sum of a cos(b + c T) over the 24 periodic terms; T in Julian centuries
// from J2000.0.
double SeasonPeriodicSum(double T);

// Instant (JD) of the event `selector` (1 ... 4) of `year`, less `shift` days
// before the periodic correction is evaluated: shift 0 gives universal time,
// shift = universal minus local JD gives local time.
double SeasonInstant(int selector, int year, double shift);

}  // namespace astro
