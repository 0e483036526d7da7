#pragma once
// The observer's place in the terms the astronomy reads.

#include "astro/BodyEvents.h"
#include "location/ObserverLocation.h"

namespace report {

astro::ObserverTerms ObserverTermsOf(const location::ObserverLocation& place);

}  // namespace report
