#!/usr/bin/python3
"""The lunar eclipses of 2025-2029 and their contacts from a JPL ephemeris
(test use only).

The Sun's and the Moon's apparent places come from the Swiss Ephemeris
library of Debian (libswe2.0 with swe-basic-data's files, which follow
DE431); the Earth's shadow is Quillet's (ephemeris/Events.h): the umbra
and penumbra of a sphere of 6371 km enlarged by 1/85 (Danjon's rule), the
Sun of 695,700 km, the Moon of 1737.4 km. Every full moon of the years is
tried; an eclipse is where the Moon's disc reaches the penumbra.

Writes tests/ephemeris/data/lunar_contacts.csv, instants as Julian dates
in terrestrial time (so that no Delta T enters):
  type      penumbral, partial or total
  greatest  the Moon's centre nearest the shadow's axis
  p1, u1, u2, u3, u4, p4   the contacts (empty where the phase is missing)

usage: lunar_contacts.py [OUTPUT]
"""
import ctypes
import math
import os
import sys

EPHE = '/usr/share/libswe/ephe'
SEFLG_SWIEPH, SEFLG_EQUATORIAL = 2, 2048
SEFLG_TRUEPOS, SEFLG_NOABERR, SEFLG_NOGDEFL = 16, 1024, 512
KM_PER_AU = 149597870.7
EARTH = 6371.0 * (1.0 + 1.0 / 85.0)
SUN, MOON = 695700.0, 1737.4
SECOND = 1.0 / 86400.0
SYNODIC = 29.530588861

lib = ctypes.CDLL('libswe.so.2')
lib.swe_set_ephe_path(EPHE.encode())
lib.swe_calc.restype = ctypes.c_int
lib.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int,
                         ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]


def vector(jd, body):
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    if lib.swe_calc(jd, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, err) < 0:
        raise SystemExit(err.value)
    ra, dec = math.radians(xx[0]), math.radians(xx[1])
    if lib.swe_calc(jd, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_TRUEPOS | SEFLG_NOABERR
                    | SEFLG_NOGDEFL, xx, err) < 0:
        raise SystemExit(err.value)
    r = xx[2] * KM_PER_AU
    return (r * math.cos(dec) * math.cos(ra), r * math.cos(dec) * math.sin(ra), r * math.sin(dec))


def shadow(jd):
    """rho (the Moon's centre from the axis), umbra and penumbra radii, km."""
    s, m = vector(jd, 0), vector(jd, 1)
    ds = math.sqrt(sum(c * c for c in s))
    axis = [-c / ds for c in s]
    z = sum(a * b for a, b in zip(m, axis))
    rho = math.sqrt(sum((m[i] - z * axis[i]) ** 2 for i in range(3)))
    return rho, EARTH - z * (SUN - EARTH) / ds, EARTH + z * (SUN + EARTH) / ds


def elongation(jd):
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    lib.swe_calc(jd, 0, SEFLG_SWIEPH, xx, err)
    sun = xx[0]
    lib.swe_calc(jd, 1, SEFLG_SWIEPH, xx, err)
    return (xx[0] - sun - 180.0 + 180.0) % 360.0 - 180.0


def golden(f, a, b, tol):
    g = (math.sqrt(5) - 1) / 2
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = f(c), f(d)
    while b - a > tol:
        if fc < fd:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = f(c)
        else:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = f(d)
    return 0.5 * (a + b)


def bisect(f, a, b, tol):
    fa = f(a)
    while b - a > tol:
        c = 0.5 * (a + b)
        fc = f(c)
        if (fc < 0) == (fa < 0):
            a, fa = c, fc
        else:
            b = c
    return 0.5 * (a + b)


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'ephemeris', 'data',
        'lunar_contacts.csv')
    rows = []
    jd = 2460676.5 + 0.5 * SYNODIC  # 2025 January, near its full moon
    while jd < 2462502.5:  # 2030-01-01
        full = bisect(elongation, jd - 3.0, jd + 3.0, 0.1 * SECOND)
        jd = full + SYNODIC
        tg = golden(lambda t: shadow(t)[0], full - 0.25, full + 0.25, 0.01 * SECOND)
        rho, umbra, penumbra = shadow(tg)
        if rho >= penumbra + MOON:
            continue
        kind = 'total' if rho <= umbra - MOON else ('partial' if rho < umbra + MOON else 'penumbral')
        cells = [kind, tg]
        for radius, wanted in ((lambda u, p: p + MOON, True), (lambda u, p: u + MOON, kind != 'penumbral'),
                               (lambda u, p: u - MOON, kind == 'total')):
            if not wanted:
                cells += [None, None]
                continue
            f = lambda t: shadow(t)[0] - radius(shadow(t)[1], shadow(t)[2])
            cells += [bisect(f, tg - 0.3, tg, 0.01 * SECOND), bisect(lambda t: -f(t), tg, tg + 0.3, 0.01 * SECOND)]
        # (p1, p4, u1, u4, u2, u3) -> p1, u1, u2, u3, u4, p4
        p1, p4, u1, u4, u2, u3 = cells[2:]
        rows.append((kind, tg, p1, u1, u2, u3, u4, p4))
    with open(out_path, 'w') as out:
        out.write('# lunar eclipses of 2025-2029 from DE431 (Swiss Ephemeris), TT; '
                  'tools/reference/lunar_contacts.py\n')
        out.write('type,greatest,p1,u1,u2,u3,u4,p4\n')
        for r in rows:
            out.write(','.join([r[0]] + ['' if v is None else '%.7f' % v for v in r[1:]]) + '\n')


if __name__ == '__main__':
    main()
