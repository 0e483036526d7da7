#include "report/ObserverTerms.h"

namespace report {

astro::ObserverTerms ObserverTermsOf(const location::ObserverLocation& p) {
  astro::ObserverTerms o;
  o.latitude = p.latitude;
  o.longitude = p.longitude;
  o.zoneHours = p.zoneHours;
  o.magneticDeclination = p.magneticDeclination;
  o.heightFeet = p.heightFeet;
  o.rhoSinPhi = p.rhoSinPhi;
  o.rhoCosPhi = p.rhoCosPhi;
  o.rho = p.rho;
  return o;
}

}  // namespace report
