#pragma once
// A defined place as a user types it into Define mode, and the typing and
// OK through the dialog's logic, as the desktop programs do it: the kill
// tests commit such places again and again.

#include "location/LocationDialog.h"

namespace testing_support {

struct TypedPlace {
  const char *name, *lat, *lon, *decl, *height;
  int zoneRow;
};

// True when OK stored the place.
inline bool TypeAndCommit(location::ObserverLocation& place, platform::SettingsStore& store,
                          platform::SystemZone& zone, const TypedPlace& t) {
  location::LocationDialog d(place, store, zone);
  d.DefineClicked(true);
  d.SetField(location::DialogField::Name, t.name);
  d.SetField(location::DialogField::Latitude, t.lat);
  d.SetField(location::DialogField::Longitude, t.lon);
  d.SetField(location::DialogField::Declination, t.decl);
  d.SetField(location::DialogField::Height, t.height);
  // The sides that keep a typed signed number as it is (north, west, east positive).
  d.LatitudeHemisphereChosen(location::kNorth);
  d.LongitudeHemisphereChosen(location::kWest);
  d.DeclinationHemisphereChosen(location::kEast);
  d.ZoneChosen(t.zoneRow);
  return d.Commit();
}

}  // namespace testing_support
