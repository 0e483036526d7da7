#include "astro/Seasons.h"

#include <array>
#include <cmath>

#include "astro/Calendar.h"
#include "astro/MoonPhase.h"
#include "astro/PhaseEvents.h"
#include "astro/SeasonTerms.h"

namespace astro {
namespace {

constexpr double kYearScale = 0.001;                  // millennia per year
constexpr double kTwoDegToRad = 0.03490658503988659;  // 2 x pi/180
constexpr double kPeriodicUnitDays = 0.00001;         // days per unit of S

struct SeasonPolynomial {
  double c0;  // JD
  double c1;  // days per millennium
  double c2;  // days per millennium squared
  double c3;  // days per millennium cubed
  double c4;  // days per millennium to the fourth
};

constexpr std::array<SeasonPolynomial, 4> kSeasonPolynomials{{
    {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},  // March equinox
    {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.0003},    // June solstice
    {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},   // September equinox
    {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},  // December solstice
}};

}  // namespace

double SeasonMeanInstant(int index, double year) {
  if (index < 0 || index > 3) return 0.0;
  const SeasonPolynomial& p = kSeasonPolynomials[static_cast<std::size_t>(index)];
  const double Y = (year - 2000.0) * kYearScale;
  return p.c0 + p.c1 * Y + p.c2 * std::pow(Y, 2) + p.c3 * std::pow(Y, 3) + p.c4 * std::pow(Y, 4);
}

double SeasonPeriodicSum(double T) {
  double S = 0.0;
  for (const SeasonTerm& term : kSeasonTerms) S += term.a * std::cos((term.b + term.c * T) * kDegToRad);
  return S;
}

double SeasonInstant(int selector, int year, double shift) {
  const double m = SeasonMeanInstant(selector - 1, year) - shift;
  const double T = (m - kJ2000) * kInvDaysPerJulianCentury;
  const double W = 35999.373 * T - 2.47;
  const double dLambda = 1.0 + 0.0334 * std::cos(W * kDegToRad) + 0.0007 * std::cos(W * kTwoDegToRad);
  const double S = SeasonPeriodicSum(T);
  return m + kPeriodicUnitDays * S / dLambda;
}

}  // namespace astro
