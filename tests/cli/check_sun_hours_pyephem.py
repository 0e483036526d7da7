#!/usr/bin/python3
"""The twilights and the blue and golden hours of quillet-report --days --json
against PyEphem (python3-ephem), an independent model: the Sun's centre, no
refraction (pressure 0), the horizon at each threshold, elevation 0.

The sample: 300 city-days drawn with a fixed seed from the built-in cities
within 60 degrees of the equator over 1900-2100, and the days the clocks
change in one year (1970-2100) at 30 of those cities with summer time.
For each date, every crossing of -18, -12 and -6 degrees (dawns and dusks)
and the start and end of the four hours are taken from Quillet's JSON and
computed by PyEphem over the same local day (the hours' ends over the day
after too), by the same rule.

Every event found on both sides must agree within 60 seconds, and each side
must have the same events, except where the Sun grazes the threshold: an
event is a graze when the Sun's extreme altitude nearest to it (at the
upper or lower transit, by PyEphem) lies within 0.25 degrees of the
threshold. There the crossing is so slow that a few thousandths of a degree
between the models move it by minutes, or make or unmake it; such events
are counted and their differences printed, not held to the minute.

Usage: check_sun_hours_pyephem.py QUILLET-REPORT
Prints the counts and the largest and median differences.
"""
import json
import math
import random
import statistics
import subprocess
import sys
from datetime import date, datetime, timedelta, timezone
from zoneinfo import ZoneInfo

import ephem

report = sys.argv[1]
ENV = {'PATH': '/usr/bin:/bin', 'TZ': 'UTC', 'LC_ALL': 'C.UTF-8', 'XDG_CONFIG_HOME': '/nonexistent'}
LIMIT_S = 60.0
GRAZE_DEG = 0.25
DUBLIN_JD = 2415020.0  # ephem.Date 0 as a Julian date
# The thresholds: civil, nautical, astronomical twilight; the blue hour's
# low end (-8), the blue hour's high end and golden hour's low end (-4), the
# golden hour's high end (+6).
TWILIGHTS = {'civil': -6.0, 'nautical': -12.0, 'astronomical': -18.0}
HOURS = {'BlueHour': (-8.0, -4.0), 'GoldenHour': (-4.0, 6.0)}


def run(args):
    r = subprocess.run([report] + args, env=ENV, capture_output=True, timeout=120)
    if r.returncode != 0:
        sys.exit(f'check_sun_hours_pyephem: {args} ended with {r.returncode}: {r.stderr!r}')
    return json.loads(r.stdout.decode('utf-8'))


cities = [c for c in run(['--list-cities', '--json'])['cities'] if abs(c['latitude']) <= 60.0]


def observer(city):
    o = ephem.Observer()
    o.lat = str(city['latitude'])
    o.lon = str(-city['longitude'])  # the table's longitude is west positive
    o.elevation = 0
    o.pressure = 0
    return o


def crossings(city, deg, a, b):
    """Every rise and set of the Sun's centre through `deg` within [a, b) (JD UT)."""
    o = observer(city)
    o.horizon = str(deg)
    sun = ephem.Sun()
    out = {'rise': [], 'set': []}
    for kind in out:
        t = a - DUBLIN_JD
        while True:
            o.date = t
            try:
                x = (o.next_rising if kind == 'rise' else o.next_setting)(sun, use_center=True)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            jd = float(x) + DUBLIN_JD
            if jd >= b:
                break
            out[kind].append(jd)
            t = float(x) + 1.0 / 86400.0
    return out


def extremes(city, a, b):
    """(JD, altitude in degrees) of the Sun's centre at every upper and lower
    transit within [a - 1, b + 1)."""
    o = observer(city)
    sun = ephem.Sun()
    out = []
    for fn in (o.next_transit, o.next_antitransit):
        t = a - 1.0 - DUBLIN_JD
        while True:
            o.date = t
            x = fn(sun)
            jd = float(x) + DUBLIN_JD
            if jd >= b + 1.0:
                break
            o.date = x
            sun.compute(o)
            out.append((jd, math.degrees(float(sun.alt))))
            t = float(x) + 0.01
    return out


def graze(ext, jd, deg):
    if not ext:
        return False
    nearest = min(ext, key=lambda e: abs(e[0] - jd))
    return abs(nearest[1] - deg) <= GRAZE_DEG


def periods(low, high, day, nxt, start, end):
    """The morning and evening stretches within [low, high] that start within
    [start, end), by the rule of the program: entered from below through `low`
    (morning) or from above through `high` (evening) at the first such
    crossing of the day; left at the next crossing out of the band."""
    def first(v):
        v = [x for x in v if start <= x < end]
        return v[0] if v else None
    up_high = sorted(day[high]['rise'] + nxt[high]['rise'])
    down_low = sorted(day[low]['set'] + nxt[low]['set'])
    out = {}
    for name, s in (('morning', first(day[low]['rise'])), ('evening', first(day[high]['set']))):
        if s is None:
            out[name] = None
            continue
        ends = [x for x in up_high + down_low if x > s]
        out[name] = (s, min(ends) if ends else None)
    return out


rng = random.Random(31)
first, last = date(1900, 1, 1).toordinal(), date(2100, 12, 31).toordinal()
samples = [(rng.choice(cities), date.fromordinal(rng.randint(first, last))) for _ in range(300)]
dst = [c for c in cities if c['daylight']]
changes = 0
for city in rng.sample(dst, min(30, len(dst))):
    zone = ZoneInfo(city['zone'])
    year = rng.randint(1970, 2100)
    d = date(year, 1, 1)
    while d.year == year:
        a = datetime(d.year, d.month, d.day, tzinfo=zone).utcoffset()
        e = d + timedelta(days=1)
        b = datetime(e.year, e.month, e.day, tzinfo=zone).utcoffset()
        if a != b:
            samples.append((city, d))
            changes += 1
        d = e

diffs, graze_diffs, graze_only, failures = [], [], [], []
for city, d in samples:
    doc = run(['--city', str(city['row']), '--days', '1', '--from', d.isoformat(), '--json'])
    day = doc['days'][0]
    sun = day['sun']
    start_ut = datetime.fromisoformat(day['startUt'].replace('Z', '+00:00'))
    start = (start_ut - datetime(2000, 1, 1, 12, tzinfo=timezone.utc)).total_seconds() / 86400.0 + 2451545.0
    end = start + day['hours'] / 24.0
    # The next local day: from this one's end to the next local midnight.
    e = d + timedelta(days=1)
    f = e + timedelta(days=1)
    zone = ZoneInfo(city['zone'])
    next_end = end + (datetime(f.year, f.month, f.day, tzinfo=zone) -
                      datetime(e.year, e.month, e.day, tzinfo=zone)).total_seconds() / 86400.0
    ext = extremes(city, start, next_end)
    where = f"{city['name']} {d.isoformat()}"

    def compare(what, deg, ours, theirs):
        ours, theirs = sorted(ours), sorted(theirs)
        used = set()
        for q in ours:
            near = [p for p in theirs if p not in used and abs(p - q) * 86400.0 < 1800.0]
            if not near:
                (graze_only if graze(ext, q, deg) else failures).append(f'{where}: {what} {q:.5f} only in Quillet')
                continue
            p = min(near, key=lambda p: abs(p - q))
            used.add(p)
            s = abs(p - q) * 86400.0
            (graze_diffs if graze(ext, q, deg) else diffs).append(s)
            if s > LIMIT_S and not graze(ext, q, deg):
                failures.append(f'{where}: {what} differs by {s:.0f} s')
        for p in theirs:
            if p not in used:
                (graze_only if graze(ext, p, deg) else failures).append(f'{where}: {what} {p:.5f} only in PyEphem')

    ephem_day = {deg: crossings(city, deg, start, end) for deg in (-18.0, -12.0, -8.0, -6.0, -4.0, 6.0)}
    ephem_next = {deg: crossings(city, deg, end, next_end) for deg in (-8.0, -4.0, 6.0)}
    for name, deg in TWILIGHTS.items():
        compare(name + ' dawn', deg, [t['jd'] for t in sun[name + 'Dawn']], ephem_day[deg]['rise'])
        compare(name + ' dusk', deg, [t['jd'] for t in sun[name + 'Dusk']], ephem_day[deg]['set'])
    for name, (low, high) in HOURS.items():
        theirs = periods(low, high, ephem_day, ephem_next, start, end)
        for part in ('morning', 'evening'):
            ours = sun[part + name]
            p = theirs[part]
            # The start crosses `low` in the morning, `high` in the evening;
            # the end crosses whichever the Sun leaves through.
            start_deg = low if part == 'morning' else high
            compare(f'{part} {name} start', start_deg, [ours['start']['jd']] if ours else [],
                    [p[0]] if p else [])
            if ours and p and ours['end'] and p[1] is not None:
                q, t = ours['end']['jd'], p[1]
                s = abs(q - t) * 86400.0
                g = graze(ext, q, low) or graze(ext, q, high)
                (graze_diffs if g else diffs).append(s)
                if s > LIMIT_S and not g:
                    failures.append(f'{where}: {part} {name} end differs by {s:.0f} s')
            elif ours and p and (ours['end'] is None) != (p[1] is None):
                failures.append(f'{where}: {part} {name} end on one side only')

print(f'{len(samples)} city-days ({len(samples) - changes} drawn over 1900-2100 within 60 degrees '
      f'of latitude, {changes} clock-change days), {len(diffs)} events matched outside grazes: '
      f'max {max(diffs):.1f} s, median {statistics.median(diffs):.1f} s')
if graze_diffs or graze_only:
    print(f'grazes (the Sun turning within {GRAZE_DEG} degrees of the threshold): {len(graze_diffs)} '
          f'matched, max {max(graze_diffs, default=0):.1f} s; {len(graze_only)} on one side only')
    for g in graze_only[:10]:
        print('  graze:', g)
for f in failures[:40]:
    print('FAIL', f)
if failures:
    sys.exit(f'check_sun_hours_pyephem: {len(failures)} failures')
print(f'{len(diffs) + len(graze_diffs)} passed, 0 failed')
