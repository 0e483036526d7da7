#!/usr/bin/python3
"""Reference places of the Sun and the Moon from a JPL ephemeris (test use only).

Reads the Swiss Ephemeris library of Debian (libswe2.0, with the files of
swe-basic-data, which reproduce JPL's DE431 to about a milliarcsecond over
1800-2400) through ctypes and writes

  tests/ephemeris/data/jpl_sun_moon.csv   the apparent geocentric places of
      the Sun and the Moon at 2000 pseudo-random instants of 1900-2100:
        jd_tt     Julian date, terrestrial time
        sun_lon, sun_lat, sun_km     the Sun: apparent ecliptic longitude and
                  latitude of the true equinox and ecliptic of date, degrees
                  (light-time, aberration, precession and nutation of date);
                  its geometric distance at the instant, km
        moon_lon, moon_lat, moon_km  the Moon, the same
  tests/ephemeris/data/jpl_apsides.csv    every perigee and apogee of the
      Moon from 1990 to 2030 and 300 more at random over 1900-2100:
        jd_tt, kind (P or A), km      the geometric distance's extremum

usage: jpl_sun_moon.py [OUTPUT_DIR]   (default tests/ephemeris/data)
"""
import ctypes
import math
import os
import random
import sys

EPHE = '/usr/share/libswe/ephe'
SEFLG_SWIEPH = 2
SEFLG_TRUEPOS = 16
SEFLG_NOABERR = 1024
SEFLG_NOGDEFL = 512
SE_SUN, SE_MOON = 0, 1
KM_PER_AU = 149597870.7
J1900 = 2415020.5
J2100 = 2488069.5


def library():
    lib = ctypes.CDLL('libswe.so.2')
    lib.swe_set_ephe_path(EPHE.encode())
    lib.swe_calc.restype = ctypes.c_int
    lib.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int,
                             ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
    lib.swe_version.restype = ctypes.c_char_p
    lib.swe_version.argtypes = [ctypes.c_char_p]
    return lib


def place(lib, jd, body, flags=SEFLG_SWIEPH):
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    rc = lib.swe_calc(jd, body, flags, xx, err)
    if rc < 0 or (rc & 7) != SEFLG_SWIEPH:
        raise SystemExit('jpl_sun_moon.py: no Swiss Ephemeris file for %s: %s' % (jd, err.value))
    return xx[0], xx[1], xx[2] * KM_PER_AU


def distance(lib, jd):
    return place(lib, jd, SE_MOON, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL)[2]


def extremum(lib, guess, sign):
    """The extremum of the distance within 4 days of guess (golden section)."""
    f = lambda t: sign * distance(lib, t)
    best = min((guess + 0.25 * i for i in range(-16, 17)), key=f)
    a, b = best - 0.25, best + 0.25
    g = (math.sqrt(5) - 1) / 2
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = f(c), f(d)
    while b - a > 1.0 / 86400.0:
        if fc < fd:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = f(c)
        else:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = f(d)
    t = 0.5 * (a + b)
    return t, distance(lib, t)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'ephemeris', 'data')
    lib = library()
    version = lib.swe_version(ctypes.create_string_buffer(256)).decode()
    rng = random.Random(20270103)
    with open(os.path.join(out_dir, 'jpl_sun_moon.csv'), 'w') as out:
        out.write('# apparent places from the Swiss Ephemeris %s (DE431), %s; '
                  'tools/reference/jpl_sun_moon.py\n' % (version, EPHE))
        out.write('jd_tt,sun_lon,sun_lat,sun_km,moon_lon,moon_lat,moon_km\n')
        for _ in range(2000):
            jd = round(rng.uniform(J1900, J2100), 6)
            geometric = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL
            s = place(lib, jd, SE_SUN)[:2] + place(lib, jd, SE_SUN, geometric)[2:]
            m = place(lib, jd, SE_MOON)[:2] + place(lib, jd, SE_MOON, geometric)[2:]
            out.write('%.6f,%.9f,%.9f,%.3f,%.9f,%.9f,%.4f\n' % ((jd,) + s + m))
    # Apsides: the mean anomalistic month from a mean perigee, every half month.
    anomalistic = 27.55454989
    first = 2451534.6698
    ks = set()
    k0 = math.floor((2447892.5 - first) / anomalistic)
    k1 = math.ceil((2462502.5 - first) / anomalistic)
    ks.update(k / 2.0 for k in range(2 * k0, 2 * k1 + 1))
    kmin = math.floor((J1900 - first) / anomalistic) + 1
    kmax = math.floor((J2100 - first) / anomalistic) - 1
    ks.update(rng.randint(2 * kmin, 2 * kmax) / 2.0 for _ in range(300))
    with open(os.path.join(out_dir, 'jpl_apsides.csv'), 'w') as out:
        out.write('# geometric apsides from the Swiss Ephemeris %s (DE431); '
                  'tools/reference/jpl_sun_moon.py\n' % version)
        out.write('jd_tt,kind,km\n')
        for k in sorted(ks):
            perigee = k == math.floor(k)
            t, r = extremum(lib, first + anomalistic * k, 1 if perigee else -1)
            out.write('%.6f,%s,%.4f\n' % (t, 'P' if perigee else 'A', r))


if __name__ == '__main__':
    main()
