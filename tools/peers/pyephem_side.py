"""The side-by-side work in PyEphem (python3-ephem), timed in process.

Berlin (52.5167N, 13.4000E, sea level); the same three pieces of work as
the benchmarks of quillet_bench:
  instant  one instant's report: Sun and Moon positions, the day's rise,
           transit and set of both, civil twilight, the Moon's phase and the
           next new, quarter and full moons
  days     366 local dates of 2028: Sun rise/set, civil dawn/dusk and transit,
           Moon rise/set and transit, the Moon's phase at local noon
  sunhours the same with the Sun's centre's rises and sets through -18, -12,
           -8, -4 and +6 degrees too (every twilight, blue and golden hour)
  century  the phases of the Moon and the equinoxes and solstices of
           2000 ... 2099
Prints one line per piece: name, milliseconds (best of the runs), and the
sunrises of the year as CSV on request (for the agreement check).
"""
import sys
import time
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

import ephem

ZONE = ZoneInfo("Europe/Berlin")


def observer(date=None, horizon="-0:34", pressure=0.0):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = "52.5167", "13.4", 0
    o.pressure = pressure
    o.horizon = horizon
    if date is not None:
        o.date = date
    return o


SUN_HOURS = (("astronomical", "-18"), ("nautical", "-12"), ("bluelow", "-8"), ("golden", "-4"),
             ("goldenhigh", "6"))


def day_events(start, end, sun_hours=False):
    """Rises, sets and transits of one local day, as the almanac gives them;
    with `sun_hours` the crossings of the Sun hours' altitudes too."""
    out = {}
    o = observer(start)
    sun, moon = ephem.Sun(), ephem.Moon()
    bodies = [("sun", sun, "-0:34", False), ("twilight", sun, "-6", True), ("moon", moon, "-0:34", False)]
    if sun_hours:
        bodies += [(name, sun, deg, True) for name, deg in SUN_HOURS]
    for name, body, horizon, centre in bodies:
        o.horizon = horizon
        for kind, fn in (("rise", o.next_rising), ("set", o.next_setting)):
            o.date = start
            try:
                t = fn(body, use_center=centre)
                out[name + kind] = t if t < end else None
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                out[name + kind] = None
    o.horizon = "0"
    for name, body in (("suntransit", sun), ("moontransit", moon)):
        o.date = start
        t = o.next_transit(body)
        out[name] = t if t < end else None
    return out


def local_start(d):
    return ephem.Date(datetime(d.year, d.month, d.day, tzinfo=ZONE).astimezone(timezone.utc))


def days_work(sun_hours=False):
    rows = []
    d = datetime(2028, 1, 1).date()
    for _ in range(366):
        nxt = d + timedelta(days=1)
        start, end = local_start(d), local_start(nxt)
        ev = day_events(start, end, sun_hours)
        noon = ephem.Date(datetime(d.year, d.month, d.day, 12, tzinfo=ZONE).astimezone(timezone.utc))
        ev["phase"] = ephem.Moon(noon).phase
        rows.append((d, ev))
        d = nxt
    return rows


def instant_work():
    when = ephem.Date("2028/06/15 10:00:00")
    o = observer(when)
    sun, moon = ephem.Sun(o), ephem.Moon(o)
    day = ephem.Date(int(when - 0.5) + 0.5)
    ev = day_events(day, ephem.Date(day + 1))
    return (sun.alt, sun.az, moon.alt, moon.az, moon.phase, ev, ephem.next_new_moon(when),
            ephem.next_first_quarter_moon(when), ephem.next_full_moon(when),
            ephem.next_last_quarter_moon(when))


def century_work():
    out = []
    for fn in (ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
               ephem.next_last_quarter_moon, ephem.next_vernal_equinox, ephem.next_summer_solstice,
               ephem.next_autumnal_equinox, ephem.next_winter_solstice):
        t = ephem.Date("2000/01/01")
        end = ephem.Date("2100/01/01")
        while True:
            t = fn(t)
            if t >= end:
                break
            out.append(t)
            t = ephem.Date(t + 1)
    return out


def best_ms(fn, runs):
    best = None
    for _ in range(runs):
        t0 = time.perf_counter()
        fn()
        ms = (time.perf_counter() - t0) * 1e3
        best = ms if best is None else min(best, ms)
    return best


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--sunrises":
        for d, ev in days_work():
            t = ev["sunrise"]
            print(d.isoformat(), "" if t is None else ephem.Date(t).datetime().strftime("%Y-%m-%dT%H:%M:%S"))
        sys.exit(0)
    print("instant %.3f" % best_ms(instant_work, 20))
    print("days %.1f" % best_ms(days_work, 3))
    print("sunhours %.1f" % best_ms(lambda: days_work(True), 3))
    print("century %.1f" % best_ms(century_work, 1))
