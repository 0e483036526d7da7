#!/usr/bin/python3
"""Compares the terminal report's numbers with an independent ephemeris.

Runs `quillet-report --json --jd JD` (simulated mode, universal time) for a
few hundred instants and places and compares, with PyEphem (Debian package
python3-ephem):

  * rise, transit and set of the Sun and the Moon ("values" -> "sun" and
    "moon": riseTime, transitTime, setTime, UT hours after the 0h of the
    instant's universal date, or the outcome codes -9999, 9999, 999);
  * the eight phase instants ("phaseTable", universal Julian dates);
  * the year's equinoxes and solstices ("seasons");
  * the Moon's illuminated fraction and distance ("illuminatedFraction",
    "distance" in km) at the instant.

It prints a Markdown table of the typical (median), 95th-percentile and
worst absolute differences per quantity. The samples come from a fixed
seed, so a rerun prints the same table for the same program.

Conventions of the comparison (the ephemeris is set up like the report,
so that the differences measure the report's models and searches, not a
different definition of the event):

  * rise and set: the upper limb at apparent altitude 0 under the standard
    refraction of 34 arc minutes (PyEphem with pressure 0 and horizon -0:34,
    lowered by the dip of the horizon the report uses for the place's
    height); the Moon topocentric;
  * an event is looked for in the same window as the report's search: from
    the truncated zone hours after the date's 0h UT, for 24 hours; days on
    which one side finds an event in that window and the other does not are
    counted apart, not timed;
  * phases and seasons: the nearest ephemeris event of the same kind;
  * the ephemeris works in dynamical time and converts to universal time
    with its own Delta T; the report treats its instants as universal time.

Usage: tools/accuracy/compare.py [--report PATH] [--samples N] [--seed S]
"""

import argparse
import json
import math
import os
import random
import shutil
import statistics
import subprocess
import sys

try:
    import ephem
except ImportError:
    sys.exit("compare.py: needs PyEphem (apt-get install python3-ephem; run with /usr/bin/python3)")

DUBLIN_JD = 2415020.0          # ephem.Date 0 as a Julian date
AU_KM = 149597870.7            # kilometres per astronomical unit
FIRST_JD = 2415020.5           # 1900-01-01 0h UT
LAST_JD = 2488069.5            # 2100-01-01 0h UT
CITY_ROWS = 390
ZONE_ROWS = 33


def find_report(explicit):
    if explicit:
        return explicit
    here = os.path.dirname(os.path.abspath(__file__))
    built = os.path.join(here, "..", "..", "build", "cli", "quillet-report")
    if os.access(built, os.X_OK):
        return os.path.normpath(built)
    found = shutil.which("quillet-report")
    if found:
        return found
    sys.exit("compare.py: no quillet-report (build it, install the package or pass --report)")


def run_report(report, jd, place_args):
    env = dict(os.environ, TZ="UTC", NO_COLOR="1")
    cmd = [report, "--json", "--jd", repr(jd)] + place_args
    out = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)}: status {out.returncode}: {out.stderr.strip()}")
    return json.loads(out.stdout)


def place_of(values):
    """The observer's place from "values" (a "place" object or flat keys)."""
    place = values
    for key in ("place", "location", "observer"):
        if isinstance(values.get(key), dict):
            place = values[key]
            break
    try:
        return {
            "name": place.get("name", ""),
            "latitude": float(place["latitude"]),
            "longitude": float(place["longitude"]),
            "zoneHours": float(place["zoneHours"]),
            "heightFeet": float(place.get("heightFeet", 0.0)),
        }
    except (KeyError, TypeError, ValueError):
        return None


def is_event_time(x):
    return -9999 < x < 9999 and x <= 99


def to_ephem(jd):
    return ephem.Date(jd - DUBLIN_JD)


def to_jd(d):
    return float(d) + DUBLIN_JD


def observer_for(place):
    obs = ephem.Observer()
    obs.lat = math.radians(place["latitude"])
    obs.lon = math.radians(-place["longitude"])   # the report's longitude is west positive
    obs.elevation = 0.0
    obs.pressure = 0.0                             # no refraction of its own ...
    dip = 0.01951 * math.sqrt(max(place["heightFeet"], 0.0))
    obs.horizon = math.radians(-(34.0 / 60.0 + dip))   # ... the standard 34' instead
    return obs


def ephem_event_in(obs, body, kind, start_jd, end_jd):
    """The ephemeris's event of `kind` in [start_jd, end_jd), or None."""
    obs.date = to_ephem(start_jd)
    try:
        if kind == "rise":
            d = obs.next_rising(body)
        elif kind == "set":
            d = obs.next_setting(body)
        else:
            d = obs.next_transit(body)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    jd = to_jd(d)
    return jd if jd < end_jd else None


class Tally:
    def __init__(self, name, unit, scale=1.0):
        self.name, self.unit, self.scale = name, unit, scale
        self.diffs = []
        self.only_report = 0     # the report shows a time, the ephemeris has none
        self.only_ephem = 0      # the ephemeris has one, the report shows a code
        self.both_none = 0

    def add(self, diff):
        self.diffs.append(abs(diff) * self.scale)


def percentile(sorted_values, q):
    if not sorted_values:
        return float("nan")
    k = (len(sorted_values) - 1) * q
    lo, hi = math.floor(k), math.ceil(k)
    return sorted_values[lo] + (sorted_values[hi] - sorted_values[lo]) * (k - lo)


def zone_rows(report, jd):
    """zoneHours of every zone row, read back from the report."""
    hours = {}
    for row in range(ZONE_ROWS):
        d = run_report(report, jd, ["--place-name", "probe", "--lat", "0", "--lon", "0",
                                    "--zone", str(row)])
        p = place_of(d["values"])
        if p is not None:
            hours[row] = p["zoneHours"]
    return hours


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--report", help="quillet-report to run (default: build/cli, then PATH)")
    ap.add_argument("--samples", type=int, default=300, help="instants and places (default 300)")
    ap.add_argument("--seed", type=int, default=1444, help="random seed (default 1444)")
    args = ap.parse_args()
    report = find_report(args.report)
    rng = random.Random(args.seed)

    version = subprocess.run([report, "--version"], capture_output=True, text=True).stdout.strip()
    try:
        zones = zone_rows(report, 2451545.0)
    except RuntimeError:
        zones = {}

    events = {}
    for body in ("sun", "moon"):
        for kind in ("rise", "transit", "set"):
            events[(body, kind)] = Tally(f"{body.capitalize()} {kind}", "min", 1440.0)
    phase_names = ("new moon", "first quarter", "full moon", "last quarter")
    phases = Tally("Phase instants, all four kinds", "min", 1440.0)
    phase_kind = [Tally(f"Phase: {n}", "min", 1440.0) for n in phase_names]
    seasons = Tally("Equinoxes and solstices", "min", 1440.0)
    illum = Tally("Illuminated fraction", "% points", 100.0)
    dist = Tally("Moon's distance", "km")
    seen_phase, seen_year = set(), set()
    places_used = {"city": 0, "defined": 0}
    skipped_place = 0

    phase_prev = (ephem.previous_new_moon, ephem.previous_first_quarter_moon,
                  ephem.previous_full_moon, ephem.previous_last_quarter_moon)
    phase_next = (ephem.next_new_moon, ephem.next_first_quarter_moon,
                  ephem.next_full_moon, ephem.next_last_quarter_moon)
    season_next = (ephem.next_vernal_equinox, ephem.next_summer_solstice,
                   ephem.next_autumnal_equinox, ephem.next_winter_solstice)

    for i in range(args.samples):
        jd = rng.uniform(FIRST_JD, LAST_JD)
        if i % 4 == 3 and zones:
            lat = rng.uniform(-60.0, 65.0)
            lon = rng.uniform(-180.0, 180.0)
            row = min(zones, key=lambda r: abs(zones[r] - lon / 15.0))
            place_args = ["--place-name", f"Place {i}", "--lat", f"{lat:.4f}",
                          "--lon", f"{lon:.4f}", "--zone", str(row)]
            kind_of_place = "defined"
        else:
            place_args = ["--city", str(rng.randrange(CITY_ROWS))]
            kind_of_place = "city"
        try:
            d = run_report(report, jd, place_args)
        except RuntimeError:
            d = run_report(report, jd, [])      # a report without place options
            kind_of_place = "stored"
        values = d["values"]
        jd = float(d["displayInstant"])
        moon = ephem.Moon(to_ephem(jd))         # geocentric

        if "illuminatedFraction" in values:
            illum.add(float(values["illuminatedFraction"]) - moon.moon_phase)
        if "distance" in values:
            dist.add(float(values["distance"]) - moon.earth_distance * AU_KM)

        for k, p in enumerate(values.get("phaseTable", [])):
            key = round(float(p), 3)
            if key in seen_phase:
                continue
            seen_phase.add(key)
            kind = k % 4
            d_ephem = [to_jd(phase_prev[kind](to_ephem(p))), to_jd(phase_next[kind](to_ephem(p)))]
            nearest = min(d_ephem, key=lambda e: abs(e - p))
            phases.add(p - nearest)
            phase_kind[kind].add(p - nearest)

        instants = values.get("seasons", [])
        year = values.get("eventYear")
        if len(instants) == 4 and year not in seen_year:
            seen_year.add(year)
            for k, s in enumerate(instants):
                e = to_jd(season_next[k](to_ephem(float(s) - 120.0)))
                seasons.add(float(s) - e)

        place = place_of(values)
        if place is None or "sun" not in values or "moon" not in values:
            skipped_place += 1
            continue
        places_used[kind_of_place] = places_used.get(kind_of_place, 0) + 1
        obs = observer_for(place)
        jd0 = math.floor(jd - 0.5) + 0.5
        z = math.trunc(place["zoneHours"])
        start, end = jd0 + z / 24.0, jd0 + (z + 24) / 24.0
        for body_name, body in (("sun", ephem.Sun()), ("moon", ephem.Moon())):
            for kind, field in (("rise", "riseTime"), ("transit", "transitTime"), ("set", "setTime")):
                t = float(values[body_name][field])
                e = ephem_event_in(obs, body, kind, start, end)
                tally = events[(body_name, kind)]
                if is_event_time(t) and e is not None:
                    tally.add(jd0 + t / 24.0 - e)
                elif is_event_time(t):
                    tally.only_report += 1
                elif e is not None:
                    tally.only_ephem += 1
                else:
                    tally.both_none += 1

    print(f"Compared `{version}` with PyEphem {ephem.__version__}: {args.samples} instants "
          f"from 1900 to 2100 (seed {args.seed}); places: "
          + ", ".join(f"{n} {k}" for k, n in places_used.items() if n)
          + (f"; {skipped_place} without rise/set values" if skipped_place else "") + ".")
    print()
    print("| Quantity | Compared | Median | 95th percentile | Worst | Unit |")
    print("|---|---:|---:|---:|---:|---|")
    rows = list(events.values()) + [phases] + phase_kind + [seasons, illum, dist]
    for t in rows:
        v = sorted(t.diffs)
        if not v:
            print(f"| {t.name} | 0 | - | - | - | {t.unit} |")
            continue
        fmt = "{:.2f}" if t.unit != "km" else "{:.0f}"
        print(f"| {t.name} | {len(v)} | {fmt.format(statistics.median(v))} | "
              f"{fmt.format(percentile(v, 0.95))} | {fmt.format(v[-1])} | {t.unit} |")
    print()
    print("Days on which only one side has the event inside the report's 24-hour window "
          "(not timed above):")
    print()
    print("| Event | Report time, no ephemeris event | Ephemeris event, report code | Neither |")
    print("|---|---:|---:|---:|")
    for t in events.values():
        print(f"| {t.name} | {t.only_report} | {t.only_ephem} | {t.both_none} |")


if __name__ == "__main__":
    main()
