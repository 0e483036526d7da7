#!/usr/bin/python3
"""Local circumstances of solar eclipses from Besselian elements computed
from a JPL ephemeris (test use only).

The Sun's and the Moon's apparent places come from the Swiss Ephemeris
library of Debian (libswe2.0 with swe-basic-data's files, which follow
DE431), the conventions from the canon (Espenak and Meeus, Five Millennium
Canon of Solar Eclipses, and NASA's Besselian elements of each eclipse):
the Moon's radius k = 0.2725076 Earth equatorial radii for the penumbra,
k = 0.2722810 for the umbra and the antumbra (the central phases, total
and annular), the Sun's semidiameter 959.63" at 1 au, the Earth the WGS 84
ellipsoid, the observer at the height given. At each instant the
elements (x, y, d, mu, l1, l2, f1, f2) are taken from those places as the
Explanatory Supplement sets them out, and a place's contacts are the
instants where the shadow's circle on its plane passes the place.

Delta T is Quillet's own (ephemeris/TimeScales.cpp) at each eclipse, so
that the geometry alone is compared; the test checks that it still is.

Writes tests/ephemeris/data/besselian_contacts.csv:
  eclipse     the date of greatest eclipse, UT
  place, latitude, longitude (east positive), height_m
  delta_t     seconds
  type        here: partial, annular or total
  c1, c2, c3, c4   the contacts, UT Julian dates (c2, c3 empty when partial)
  and one row a eclipse with place "greatest": the instant of greatest
  eclipse (the axis nearest the Earth's centre) as c1, its place
  (the axis on the ground; for a non-central eclipse the point nearest it)
  and the type of the central line there.
Places whose names start with "limit" lie 1 km north or south (along the
meridian) of a limit of the central path, as these elements place it.

usage: besselian_contacts.py [OUTPUT]
"""
import ctypes
import math
import os
import sys

EPHE = '/usr/share/libswe/ephe'
SEFLG_SWIEPH, SEFLG_EQUATORIAL = 2, 2048
SEFLG_TRUEPOS, SEFLG_NOABERR, SEFLG_NOGDEFL = 16, 1024, 512
KM_PER_AU = 149597870.7
A_KM = 6378.137
FLATTENING = 1.0 / 298.257223563
K_MEAN, K_UMBRAL = 0.2725076, 0.2722810
SUN_RADIUS = 959.63 / 206264.80624709636 * KM_PER_AU / A_KM  # Earth radii
SECOND = 1.0 / 86400.0
KM_PER_DEGREE = math.pi * A_KM / 180.0

lib = ctypes.CDLL('libswe.so.2')
lib.swe_set_ephe_path(EPHE.encode())
lib.swe_calc.restype = ctypes.c_int
lib.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int,
                         ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
lib.swe_sidtime.restype = ctypes.c_double
lib.swe_sidtime.argtypes = [ctypes.c_double]

# name, date of greatest (UT), Julian date near greatest, Quillet's Delta T there
ECLIPSES = [
    ('2013-11-03', 2456600.0, 67.2214),
    ('2017-08-21', 2457987.25, 68.8328),
    ('2019-07-02', 2458667.32, 69.2901),
    ('2023-10-14', 2460232.25, 69.1843),
    ('2024-04-08', 2460409.26, 69.1692),
    ('2024-10-02', 2460586.28, 69.1498),
    ('2026-08-12', 2461265.24, 69.0843),
    ('2027-08-02', 2461619.92, 69.0953),
    ('2028-01-26', 2461797.15, 69.1171),
    ('2028-07-22', 2461974.62, 69.1500),
]

# name, latitude, longitude (east positive), height m, eclipse
PLACES = [
    ('Madras, Oregon', 44.633, -121.129, 680, '2017-08-21'),
    ('Casper, Wyoming', 42.867, -106.313, 1560, '2017-08-21'),
    ('Carbondale, Illinois', 37.727, -89.217, 120, '2017-08-21'),
    ('Nashville, Tennessee', 36.162, -86.781, 170, '2017-08-21'),
    ('Charleston, South Carolina', 32.776, -79.931, 5, '2017-08-21'),
    ('New York', 40.713, -74.006, 10, '2017-08-21'),
    ('La Serena, Chile', -29.904, -71.249, 30, '2019-07-02'),
    ('San Juan, Argentina', -31.537, -68.537, 650, '2019-07-02'),
    ('Buenos Aires', -34.604, -58.382, 25, '2019-07-02'),
    ('Eden, Texas', 31.216246, -99.843965, 0, '2023-10-14'),
    ('Albuquerque, New Mexico', 35.084, -106.651, 1500, '2023-10-14'),
    ('San Antonio, Texas', 29.424, -98.494, 200, '2023-10-14'),
    ('Eugene, Oregon', 44.052, -123.087, 130, '2023-10-14'),
    ('Mazatlan, Mexico', 23.249, -106.411, 10, '2024-04-08'),
    ('Dallas, Texas', 32.7767, -96.7970, 139, '2024-04-08'),
    ('Indianapolis, Indiana', 39.768, -86.158, 220, '2024-04-08'),
    ('Cleveland, Ohio', 41.499, -81.694, 200, '2024-04-08'),
    ('Montreal, Quebec', 45.502, -73.567, 40, '2024-04-08'),
    ('Chicago, Illinois', 41.878, -87.630, 180, '2024-04-08'),
    ('Puerto San Julian, Argentina', -49.306, -67.729, 10, '2024-10-02'),
    ('Easter Island', -27.113, -109.350, 50, '2024-10-02'),
    ('Reykjavik, Iceland', 64.146, -21.942, 20, '2026-08-12'),
    ('Madrid, Spain', 40.417, -3.704, 650, '2026-08-12'),
    ('Valencia, Spain', 39.470, -0.376, 15, '2026-08-12'),
    ('Oviedo, Spain', 43.362, -5.849, 230, '2026-08-12'),
    ('Berlin, Germany', 52.517, 13.400, 40, '2026-08-12'),
    ('Cadiz, Spain', 36.527, -6.288, 10, '2027-08-02'),
    ('Gibraltar', 36.140, -5.353, 10, '2027-08-02'),
    ('Tangier, Morocco', 35.759, -5.834, 50, '2027-08-02'),
    ('Luxor, Egypt', 25.687, 32.640, 90, '2027-08-02'),
    ('Jeddah, Saudi Arabia', 21.486, 39.193, 10, '2027-08-02'),
    ('London, UK', 51.507, -0.128, 20, '2027-08-02'),
    ('Seville, Spain', 37.389, -5.984, 10, '2028-01-26'),
    ('Lisbon, Portugal', 38.722, -9.139, 50, '2028-01-26'),
    ('Sydney, Australia', -33.869, 151.209, 20, '2028-07-22'),
    ('Dunedin, New Zealand', -45.879, 170.503, 10, '2028-07-22'),
    ('Kununurra, Australia', -15.774, 128.739, 50, '2028-07-22'),
]

# Longitudes at which each limit of a central path is sought (east positive).
LIMITS = {
    '2017-08-21': [-100.0],
    '2023-10-14': [-99.843965],
    '2024-04-08': [-89.0, -96.8],
    '2026-08-12': [-4.0],
    '2027-08-02': [-5.6],
    '2028-01-26': [-8.0],
    '2028-07-22': [135.0],
}


def place(jd_tt, body):
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    if lib.swe_calc(jd_tt, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, err) < 0:
        raise SystemExit(err.value)
    ra, dec = math.radians(xx[0]), math.radians(xx[1])
    if lib.swe_calc(jd_tt, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_TRUEPOS | SEFLG_NOABERR
                    | SEFLG_NOGDEFL, xx, err) < 0:
        raise SystemExit(err.value)
    r = xx[2] * KM_PER_AU / A_KM
    return (r * math.cos(dec) * math.cos(ra), r * math.cos(dec) * math.sin(ra), r * math.sin(dec))


class Elements:
    """The Besselian elements at one instant (UT), for the Moon's radius k."""

    def __init__(self, jd_ut, delta_t, k):
        tt = jd_ut + delta_t * SECOND
        s, m = place(tt, 0), place(tt, 1)
        g = [s[i] - m[i] for i in range(3)]
        gl = math.sqrt(sum(c * c for c in g))
        self.a = math.atan2(g[1], g[0])
        self.d = math.asin(g[2] / gl)
        rm = math.sqrt(sum(c * c for c in m))
        am, dm = math.atan2(m[1], m[0]), math.asin(m[2] / rm)
        h = am - self.a
        self.x = rm * math.cos(dm) * math.sin(h)
        self.y = rm * (math.sin(dm) * math.cos(self.d) - math.cos(dm) * math.sin(self.d) * math.cos(h))
        self.z = rm * (math.sin(dm) * math.sin(self.d) + math.cos(dm) * math.cos(self.d) * math.cos(h))
        self.f1 = math.asin((SUN_RADIUS + K_MEAN) / gl)
        self.f2 = math.asin((SUN_RADIUS - k) / gl)
        self.l1 = self.z * math.tan(self.f1) + K_MEAN / math.cos(self.f1)
        self.l2 = self.z * math.tan(self.f2) - k / math.cos(self.f2)
        self.mu = math.radians(lib.swe_sidtime(jd_ut) * 15.0) - self.a


def observer(lat, lon, height_m):
    phi = math.radians(lat)
    u = math.atan((1 - FLATTENING) * math.tan(phi))
    h = height_m / 1000.0 / A_KM
    return ((1 - FLATTENING) * math.sin(u) + h * math.sin(phi), math.cos(u) + h * math.cos(phi),
            math.radians(lon))


def local(e, obs):
    """m (the place from the axis), L1, L2, zeta on the fundamental plane."""
    rs, rc, lon = obs
    hh = e.mu + lon
    xi = rc * math.sin(hh)
    eta = rs * math.cos(e.d) - rc * math.sin(e.d) * math.cos(hh)
    zeta = rs * math.sin(e.d) + rc * math.cos(e.d) * math.cos(hh)
    m = math.hypot(e.x - xi, e.y - eta)
    return m, e.l1 - zeta * math.tan(e.f1), e.l2 - zeta * math.tan(e.f2), zeta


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
    for _ in range(200):
        if b - a <= tol:
            break
        c = 0.5 * (a + b)
        fc = f(c)
        if (fc < 0) == (fa < 0):
            a, fa = c, fc
        else:
            b = c
    return 0.5 * (a + b)


def circumstances(jd0, delta_t, lat, lon, height_m):
    obs = observer(lat, lon, height_m)
    el = lambda t, k=K_MEAN: local(Elements(t, delta_t, k), obs)
    tm = golden(lambda t: el(t)[0] - el(t)[1], jd0 - 0.25, jd0 + 0.25, 0.01 * SECOND)
    m, l1, _, zeta = el(tm)
    if m >= l1:
        return None
    c1 = bisect(lambda t: el(t)[0] - el(t)[1], tm - 0.25, tm, 0.01 * SECOND)
    c4 = bisect(lambda t: -(el(t)[0] - el(t)[1]), tm, tm + 0.25, 0.01 * SECOND)
    l2 = el(tm, K_UMBRAL)[2]
    kind, c2, c3 = 'partial', None, None
    if m < abs(l2):
        kind = 'total' if l2 < 0 else 'annular'
        f = lambda t: el(t, K_UMBRAL)[0] - abs(el(t, K_UMBRAL)[2])
        c2 = bisect(f, tm - 0.02, tm, 0.01 * SECOND)
        c3 = bisect(lambda t: -f(t), tm, tm + 0.02, 0.01 * SECOND)
    return kind, c1, c2, c3, c4, zeta


def central_miss(jd0, delta_t, lat, lon):
    """At the local maximum: the place's distance from the central shadow's
    edge, negative inside (Earth radii)."""
    obs = observer(lat, lon, 0.0)
    el = lambda t: local(Elements(t, delta_t, K_UMBRAL), obs)
    tm = golden(lambda t: el(t)[0], jd0 - 0.2, jd0 + 0.2, 0.05 * SECOND)
    m, _, l2, _ = el(tm)
    return m - abs(l2)


def limits(jd0, delta_t, lon):
    """The latitudes of the central path's two limits on the meridian lon."""
    centre = golden(lambda la: central_miss(jd0, delta_t, la, lon), -80.0, 80.0, 1e-4)
    if central_miss(jd0, delta_t, centre, lon) >= 0:
        return []
    out = []
    for direction in (1.0, -1.0):
        far = centre + direction * 3.0
        out.append(bisect(lambda la: direction * central_miss(jd0, delta_t, la, lon), centre, far, 1e-6)
                   if direction > 0 else
                   bisect(lambda la: -central_miss(jd0, delta_t, la, lon), far, centre, 1e-6))
    return out


def greatest(jd0, delta_t):
    axis = lambda t: math.hypot(Elements(t, delta_t, K_UMBRAL).x, Elements(t, delta_t, K_UMBRAL).y)
    tg = golden(axis, jd0 - 0.25, jd0 + 0.25, 0.01 * SECOND)
    e = Elements(tg, delta_t, K_UMBRAL)
    # The axis on the ellipsoid (the Explanatory Supplement's rho1, d1, y1).
    e2 = FLATTENING * (2 - FLATTENING)
    rho1 = math.sqrt(1 - e2 * math.cos(e.d) ** 2)
    sd1, cd1 = math.sin(e.d) / rho1, math.sqrt(1 - e2) * math.cos(e.d) / rho1
    x, y1 = e.x, e.y / rho1
    b = 1 - x * x - y1 * y1
    central = b > 0
    if not central:  # the point of the limb nearest the axis
        n = math.hypot(x, y1)
        x, y1, b = x / n, y1 / n, 0.0
    z1 = math.sqrt(b)
    sin_phi1 = y1 * cd1 + z1 * sd1
    h = math.atan2(x, z1 * cd1 - y1 * sd1)
    phi1 = math.asin(max(-1.0, min(1.0, sin_phi1)))
    lat = math.degrees(math.atan(math.tan(phi1) / math.sqrt(1 - e2)))
    lon = (math.degrees(h - e.mu) + 180.0) % 360.0 - 180.0
    kind = 'partial'
    if central:
        _, _, l2, _ = local(e, observer(lat, lon, 0.0))
        kind = 'total' if l2 < 0 else 'annular'
    return tg, lat, lon, kind


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'ephemeris', 'data',
        'besselian_contacts.csv')
    rows = []
    for name, jd0, delta_t in ECLIPSES:
        tg, glat, glon, gkind = greatest(jd0, delta_t)
        rows.append((name, 'greatest', glat, glon, 0, delta_t, gkind, tg, None, None, None))
        places = [p for p in PLACES if p[4] == name]
        for lon in LIMITS.get(name, []):
            for i, la in enumerate(limits(tg, delta_t, lon)):
                side = 'north' if i == 0 else 'south'
                for offset, where in ((1.0, 'outside'), (-1.0, 'inside')):
                    sign = 1.0 if side == 'north' else -1.0
                    lat = la + sign * offset / KM_PER_DEGREE
                    places.append(('limit %s %s %.1f' % (side, where, lon), lat, lon, 0, name))
                lat = la - (1.0 if side == 'north' else -1.0) * 6.0 / KM_PER_DEGREE
                places.append(('limit %s 6 km inside %.1f' % (side, lon), lat, lon, 0, name))
        for pname, lat, lon, height, _ in places:
            c = circumstances(tg, delta_t, lat, lon, height)
            if c is None:
                raise SystemExit('no eclipse at %s on %s' % (pname, name))
            kind, c1, c2, c3, c4, zeta = c
            if zeta < 0:
                raise SystemExit('the Sun is down at %s on %s' % (pname, name))
            rows.append((name, pname, lat, lon, height, delta_t, kind, c1, c2, c3, c4))
    with open(out_path, 'w') as out:
        out.write('# local circumstances from Besselian elements of DE431 (Swiss Ephemeris), '
                  'the canon\'s radii; tools/reference/besselian_contacts.py\n')
        out.write('eclipse,place,latitude,longitude,height_m,delta_t,type,c1,c2,c3,c4\n')
        for r in rows:
            cells = [r[0], r[1], '%.7f' % r[2], '%.7f' % r[3], str(r[4]), '%.4f' % r[5], r[6]]
            cells += ['' if v is None else '%.7f' % v for v in r[7:]]
            out.write(','.join(cells) + '\n')


if __name__ == '__main__':
    main()
