#!/usr/bin/python3
"""Independent reference values for the precise Sun and Moon series.

Writes tests/astro/data/precise_series_reference.csv from python3-ephem
(Debian package python3-ephem): for instants spread over 1700 to 2300,

  t         J2000 day count of the instant, read as dynamical time
  sun_lon   the Sun's geocentric ecliptic longitude, mean equinox of date, degrees
  moon_lon  the Moon's geocentric ecliptic longitude, mean equinox of date, degrees
  moon_lat  the Moon's geocentric ecliptic latitude, degrees
  moon_par  the Moon's equatorial horizontal parallax asin(6378.14 km / distance), degrees
  gmst      Greenwich sidereal time at the universal instant t, hours

The positions are ephem's astrometric ones referred to the equinox of date
(no nutation, no aberration), taken at the universal instant whose dynamical
time is t, because our series take their instant as the argument of the
theory. Sidereal time is ephem's apparent sidereal time at universal time t
(it differs from mean sidereal time by at most about 1.2 seconds).

usage: precise_series.py [OUTPUT]
"""
import math
import sys

import ephem

J2000_DUBLIN = 2451545.0 - 2415020.0  # ephem dates count days from 1899 December 31, 12:00
EARTH_RADIUS_KM = 6378.14
KM_PER_AU = 149597870.7


def instants():
    # Every 4.7 years from 1700 to 2300, at an odd time of day.
    t = ephem.Date("1700/1/1 03:17:00") - J2000_DUBLIN
    end = ephem.Date("2300/12/31") - J2000_DUBLIN
    while t < end:
        yield t
        t += 4.7 * 365.25 + 0.3137


def ecliptic_of_date(body, when):
    eq = ephem.Equatorial(body.a_ra, body.a_dec, epoch=when)
    ec = ephem.Ecliptic(eq, epoch=when)
    return math.degrees(ec.lon) % 360.0, math.degrees(ec.lat)


def main():
    out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
    out.write("# reference values from python3-ephem %s; tools/reference/precise_series.py\n"
              % ephem.__version__)
    out.write("t,sun_lon,moon_lon,moon_lat,moon_par,gmst\n")
    sun, moon = ephem.Sun(), ephem.Moon()
    for t in instants():
        tt = ephem.Date(t + J2000_DUBLIN)
        ut = ephem.Date(tt - ephem.delta_t(tt) / 86400.0)
        sun.compute(ut, epoch=ut)
        moon.compute(ut, epoch=ut)
        sun_lon, _ = ecliptic_of_date(sun, ut)
        moon_lon, moon_lat = ecliptic_of_date(moon, ut)
        par = math.degrees(math.asin(EARTH_RADIUS_KM / (moon.earth_distance * KM_PER_AU)))
        obs = ephem.Observer()
        obs.lon, obs.lat, obs.elevation = "0", "0", 0
        obs.pressure = 0
        obs.date = ephem.Date(t + J2000_DUBLIN)
        gmst = math.degrees(obs.sidereal_time()) / 15.0
        out.write("%.6f,%.7f,%.7f,%.7f,%.8f,%.8f\n" % (t, sun_lon, moon_lon, moon_lat, par, gmst))


if __name__ == "__main__":
    main()
