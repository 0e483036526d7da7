#include "location/ObserverLocation.h"
