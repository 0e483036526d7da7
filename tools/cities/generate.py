#!/usr/bin/python3
"""Builds location/CityTable.h, the built-in table of 390 cities.

Run from anywhere:
  /usr/bin/python3 tools/cities/generate.py [--check] [--zoneinfo DIR]
(needs python3-gi with gir1.2-gweather-4.0, and node with the npm package
`magvar` installed in a scratch folder outside the repository:
`mkdir -p /tmp/magvar && cd /tmp/magvar && npm install magvar`; the folder
may be given with MAGVAR_DIR). --check compares instead of writing.
--zoneinfo names the compiled tzdata to work from (default $TZDIR, else
/usr/share/zoneinfo): for example the usr/share/zoneinfo of a tzdata .deb
unpacked with `apt-get download tzdata=VERSION` and `dpkg-deb -x`, so the
table can be made from a newer release than the machine's own. The release
(the first line of tzdata.zi, or +VERSION) is written into the table as
kCityTableTzdataVersion.

Besides location/CityTable.h it writes tests/report/CityZoneOffsets.h: for
each zone of the table, the UTC offsets that release gives from 2026-01-01
to 2028-01-01 UT and the instant from which the zone follows its closing
rule to the end of that span, so the tests can check the built-in rules
against the release they were made from on any machine.

Where each column comes from:
  name         names.txt, the program's own row names in table order
               (duplicates and misspellings are the program's texts and kept).
  latitude,    for eleven rows (FIXED_ROWS below) the program's own values;
  longitude    for places in libgweather's location database (GWeather 4.0,
               Location.get_world(), walked child by child, CITY level,
               get_coords()) the database's coordinates, matched by city name
               and US state / Canadian province / country, or by aliases.tsv;
               for every other place (national parks, small towns, a few
               cities) the hand-kept manual.tsv, whose note column says which
               point of the place was taken. Written as angle texts, north
               and west positive: "d:mm" when the value is a whole number of
               arc minutes, else "d:mm:ss".
  zone,        from the place's IANA zone (database, or aliases.tsv /
  daylight     manual.tsv where those give one) through python's zoneinfo over
               the year 2026: zone = -(smallest UTC offset of the year) in
               hours (hours added to standard local time to give UT);
               daylight = 1 when the offset changes during the year.
  magnetic     World Magnetic Model 2025 through the npm package magvar, at
  declination  the row's coordinates (as written in the table), sea level,
               epoch 2026.0, east positive, rounded to 0.01 degree.
  zone name    the same IANA zone the zone column is worked out from; for the
               rows the program fixes, FIXED_ZONES below (the zone of the
               place the row's coordinates and zone hours name).
  zone rule    the POSIX TZ rule string that ends that zone's compiled file in
               the tzdata worked from (--zoneinfo, version 2 and later):
               the rule in force after the zone's last recorded change (for
               a file that lists changes year by year, as Morocco's listed its
               Ramadan changes up to 2087 until tzdata 2026c, the rule of the
               years after those; Havana's 2026f file keeps -04 through
               2027-11-07 before its rule). The
               place's clock uses the database's history where one is
               installed and this rule where none is (as on Windows).
"""

import datetime
import json
import os
import subprocess
import sys
import time
import unicodedata
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'location', 'CityTable.h')
OFFSETS_OUT = os.path.join(HERE, '..', '..', 'tests', 'report', 'CityZoneOffsets.h')
MAGVAR_DIR = os.environ.get('MAGVAR_DIR', '/tmp/magvar')
EPOCH = 2026.0

# Rows whose every value the program fixes: name, latitude text, longitude
# text, zone hours, daylight flag, magnetic declination.
FIXED_ROWS = {
    0: ("Addis Ababa, Ethiopia", "9:01", "-38:45", -3.0, 0, 1.65),
    1: ("Adelaide, Australia", "-34:56", "-138:35", -9.5, 1, 8.14),
    2: ("Albuquerque, NM", "35:05:04", "106:39:04", 7.0, 1, 9.9),
    12: ("Asuncion, Paraguay", "-25:18", "57:38", 4.0, 1, -11.86),
    15: ("Auckland, New Zealand", "-36:50", "-174:45", -12.0, 1, 19.36),
    105: ("Dublin, Ireland", "53:21", "6:15", 0.0, 1, -5.14),
    161: ("Irkutsk, Russia", "56:16:05", "-104:23:20", -8.0, 1, 0.0),
    244: ("Navy Town, AK", "52:50:27", "-173:10:32", 10.0, 1, 1.13),
    268: ("Perth, Australia", "-31:57:09", "-115:51:24", -8.0, 0, -1.76),
    364: ("Ulan-Ude, Buryatia", "51:48:28", "-107:26:16", -8.0, 1, 0.0),
    389: ("Zion NP, UT", "37:14:55", "113:01:13", 7.0, 1, 12.55),
}

# The IANA zone of each fixed row.
FIXED_ZONES = {
    0: 'Africa/Addis_Ababa', 1: 'Australia/Adelaide', 2: 'America/Denver',
    12: 'America/Asuncion', 15: 'Pacific/Auckland', 105: 'Europe/Dublin',
    161: 'Asia/Irkutsk', 244: 'America/Adak', 268: 'Australia/Perth',
    364: 'Asia/Irkutsk', 389: 'America/Denver',
}
ZONEINFO_DIR = os.environ.get('TZDIR') or '/usr/share/zoneinfo'
if '--zoneinfo' in sys.argv:
    ZONEINFO_DIR = sys.argv[sys.argv.index('--zoneinfo') + 1]
ZONEINFO_DIR = os.path.abspath(ZONEINFO_DIR)
# python's zoneinfo reads the same files (never a tzdata module's copy).
zoneinfo.reset_tzpath([ZONEINFO_DIR])

# The span the offsets for the tests cover, UT seconds since 1970.
SPAN_START = 1767225600  # 2026-01-01
SPAN_END = 1830297600    # 2028-01-01

US = {'AL': 'Alabama', 'AK': 'Alaska', 'AZ': 'Arizona', 'AR': 'Arkansas',
      'CA': 'California', 'CO': 'Colorado', 'CT': 'Connecticut', 'DE': 'Delaware',
      'DC': 'District of Columbia', 'FL': 'Florida', 'GA': 'Georgia', 'HI': 'Hawaii',
      'ID': 'Idaho', 'IL': 'Illinois', 'IN': 'Indiana', 'IA': 'Iowa', 'KS': 'Kansas',
      'KY': 'Kentucky', 'LA': 'Louisiana', 'ME': 'Maine', 'MD': 'Maryland',
      'MA': 'Massachusetts', 'MI': 'Michigan', 'MN': 'Minnesota', 'MS': 'Mississippi',
      'MO': 'Missouri', 'MT': 'Montana', 'NE': 'Nebraska', 'NV': 'Nevada',
      'NH': 'New Hampshire', 'NJ': 'New Jersey', 'NM': 'New Mexico', 'NY': 'New York',
      'NC': 'North Carolina', 'ND': 'North Dakota', 'OH': 'Ohio', 'OK': 'Oklahoma',
      'OR': 'Oregon', 'PA': 'Pennsylvania', 'RI': 'Rhode Island', 'SC': 'South Carolina',
      'SD': 'South Dakota', 'TN': 'Tennessee', 'TX': 'Texas', 'UT': 'Utah',
      'VT': 'Vermont', 'VA': 'Virginia', 'WA': 'Washington', 'WV': 'West Virginia',
      'WI': 'Wisconsin', 'WY': 'Wyoming', 'PR': 'Puerto Rico', 'AS': 'American Samoa'}
CANADA = {'AB': 'Alberta', 'BC': 'British Columbia', 'MB': 'Manitoba',
          'NB': 'New Brunswick', 'NL': 'Newfoundland and Labrador', 'NS': 'Nova Scotia',
          'NT': 'Northwest Territories', 'NU': 'Nunavut', 'ON': 'Ontario',
          'PE': 'Prince Edward Island', 'QC': 'Quebec', 'SK': 'Saskatchewan',
          'YT': 'Yukon Territory'}
# Country as the row writes it -> as the database names it.
COUNTRY = {'UK': 'United Kingdom', 'Korea': 'South Korea', 'DRC': 'Congo, Democratic Republic of the',
           'Tahiti': 'French Polynesia', 'Svalbard': 'Svalbard and Jan Mayen',
           'Yugoslavia': 'Serbia', 'Vietnam': 'Viet Nam', 'Columbia': 'Colombia',
           'Falkland Islands': 'Falkland Islands (Malvinas)'}


def read_tsv(name):
    rows = {}
    with open(os.path.join(HERE, name), encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cols = line.split('\t')
            rows[cols[0]] = cols[1:]
    return rows


def world_cities():
    import gi
    gi.require_version('GWeather', '4.0')
    from gi.repository import GWeather
    out = []

    def walk(loc, path):
        child = loc.next_child(None)
        while child is not None:
            p = path + [child.get_english_name() or child.get_name()]
            if child.get_level() == GWeather.LocationLevel.CITY and child.has_coords():
                lat, lon = child.get_coords()
                out.append({'path': p, 'lat': lat, 'lon': lon,
                            'tz': child.get_timezone_str()})
            walk(child, p)
            child = loc.next_child(child)

    walk(GWeather.Location.get_world(), [])
    return out


def find_in_database(cities, name, alias):
    if alias:
        parts = alias.split('/')
        hits = [c for c in cities if c['path'][-len(parts):] == parts]
    else:
        city, region = name.rsplit(', ', 1)
        hits = [c for c in cities if c['path'][-1] == city]
        if region in US:
            hits = [c for c in hits if 'United States' in c['path'] or US[region] in c['path']]
            hits = [c for c in hits if US[region] in c['path']]
        elif region in CANADA:
            hits = [c for c in hits if CANADA[region] in c['path']]
        else:
            hits = [c for c in hits if COUNTRY.get(region, region) in c['path']]
    if len(hits) != 1:
        return None
    return hits[0]


def angle_from_text(text):
    """'44:24:32N' -> signed degrees, north and west positive."""
    hemi = text[-1]
    parts = [float(p) for p in text[:-1].split(':')]
    value = parts[0] + parts[1] / 60 + (parts[2] / 3600 if len(parts) > 2 else 0)
    return value if hemi in 'NW' else -value


def angle_text(value):
    """Signed degrees -> 'd:mm' on whole arc minutes, else 'd:mm:ss'."""
    sign = '-' if value < 0 else ''
    a = abs(value)
    minutes = a * 60
    if abs(minutes - round(minutes)) < 1e-3:
        m = int(round(minutes))
        return f"{sign}{m // 60}:{m % 60:02d}"
    s = int(round(a * 3600))
    return f"{sign}{s // 3600}:{s // 60 % 60:02d}:{s % 60:02d}"


def text_value(text):
    sign = -1 if text.startswith('-') else 1
    parts = [int(p) for p in text.lstrip('-').split(':')]
    return sign * (parts[0] + parts[1] / 60 + (parts[2] / 3600 if len(parts) > 2 else 0))


def zone_and_daylight(tzname):
    tz = zoneinfo.ZoneInfo(tzname)
    start = datetime.datetime(2026, 1, 1, 12, tzinfo=datetime.timezone.utc)
    offsets = {(start + datetime.timedelta(days=d)).astimezone(tz).utcoffset()
               for d in range(0, 366, 3)}
    hours = [o.total_seconds() / 3600 for o in offsets]
    return -min(hours) + 0.0, 1 if len(offsets) > 1 else 0


def zone_rule(tzname):
    """The POSIX rule string at the end of the zone's compiled file."""
    with open(os.path.join(ZONEINFO_DIR, tzname), 'rb') as f:
        data = f.read()
    assert data[:4] == b'TZif' and data[4:5] >= b'2', tzname
    rule = data.rstrip(b'\n').rsplit(b'\n', 1)[1].decode('ascii')
    assert rule, tzname
    return rule


def tzdata_version():
    """The release of the compiled tzdata: '2026f'."""
    for name, prefix in (('+VERSION', ''), ('tzdata.zi', '# version ')):
        try:
            with open(os.path.join(ZONEINFO_DIR, name), encoding='ascii') as f:
                line = f.readline().strip()
        except OSError:
            continue
        if line.startswith(prefix) and line[len(prefix):]:
            return line[len(prefix):]
    sys.exit(f'{ZONEINFO_DIR}: no +VERSION or tzdata.zi names the tzdata release')


def rule_offset(rule, t):
    """The UTC offset (seconds) the POSIX rule gives at t, through the C
    library (the generator's own TZ, nothing else here reads it)."""
    os.environ['TZ'] = rule
    time.tzset()
    return time.localtime(t).tm_gmtoff


def offset_at(tz, t):
    return int(datetime.datetime.fromtimestamp(t, tz).utcoffset().total_seconds())


def first_change(f, lo, hi):
    """The first instant in (lo, hi] where f differs from f(lo), given that
    f(hi) differs and f changes once in between."""
    before = f(lo)
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if f(mid) == before:
            lo = mid
        else:
            hi = mid
    return hi


def span_offsets(tzname, rule):
    """The zone's offset at SPAN_START, its changes in the span as (instant,
    offset), and the instant from which it follows `rule` to SPAN_END."""
    tz = zoneinfo.ZoneInfo(tzname)
    step = 3600
    changes = []
    start = offset_at(tz, SPAN_START)
    last = start
    for t in range(SPAN_START + step, SPAN_END + 1, step):
        now = offset_at(tz, t)
        if now != last:
            at = first_change(lambda u: offset_at(tz, u), t - step, t)
            changes.append((at, now))
            last = now
    follows = lambda u: rule_offset(rule, u) == offset_at(tz, u)
    follows_from = SPAN_END
    for t in range(SPAN_END - step, SPAN_START - 1, -step):
        if not follows(t):
            break
        follows_from = t
    if SPAN_START < follows_from < SPAN_END:
        follows_from = first_change(follows, follows_from - step, follows_from)
    return start, changes, follows_from


def declinations(points):
    script = ("const { magvar } = require('magvar');"
              "const pts = JSON.parse(require('fs').readFileSync(0, 'utf8'));"
              f"console.log(JSON.stringify(pts.map(p => magvar(p[0], p[1], 0, {EPOCH}))));")
    res = subprocess.run(['node', '-e', script], input=json.dumps(points), text=True,
                         capture_output=True, cwd=MAGVAR_DIR, check=True)
    return json.loads(res.stdout)


def c_string(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def offsets_header(version, zones):
    lines = [
        '#pragma once',
        f'// The UTC offsets tzdata {version} gives the city table\'s zones from',
        '// 2026-01-01 to 2028-01-01 UT, generated with location/CityTable.h by',
        '// tools/cities/generate.py (python\'s zoneinfo over the same compiled files);',
        '// do not edit by hand, run the generator.',
        '',
        '#include <cstdint>',
        '',
        'namespace testdata {',
        '',
        f'inline constexpr const char kZoneOffsetsTzdataVersion[] = {c_string(version)};',
        f'inline constexpr std::int64_t kZoneOffsetsStart = {SPAN_START};  // 2026-01-01',
        f'inline constexpr std::int64_t kZoneOffsetsEnd = {SPAN_END};    // 2028-01-01',
        '',
        '// One zone over the span: the offset in force from `from` (the span\'s',
        '// start for a zone\'s first entry) until the zone\'s next entry. A zone\'s',
        '// first entry also gives the instant from which the zone keeps to the rule',
        '// that closes its compiled file (the city table\'s rule) until the end of',
        '// the span; before it the file lists changes the rule does not make.',
        'struct ZoneOffsetEntry {',
        '  const char* zoneName;',
        '  std::int64_t from;',
        '  std::int32_t utcOffsetSeconds;',
        '  std::int64_t followsRuleFrom;  // first entry of a zone only, else 0',
        '};',
        '',
        'inline constexpr ZoneOffsetEntry kZoneOffsets[] = {',
    ]
    for z in zones:
        start, changes, follows_from = span_offsets(z, zone_rule(z))
        lines.append(f'    {{{c_string(z)}, {SPAN_START}, {start}, {follows_from}}},')
        for at, off in changes:
            lines.append(f'    {{{c_string(z)}, {at}, {off}, 0}},')
    lines += ['};', '', '}  // namespace testdata', '']
    return '\n'.join(lines)


def main():
    with open(os.path.join(HERE, 'names.txt'), encoding='utf-8') as f:
        names = [n.rstrip('\n') for n in f if n.strip()]
    assert len(names) == 390, len(names)
    manual = read_tsv('manual.tsv')
    aliases = read_tsv('aliases.tsv')
    cities = world_cities()
    rows, sources, problems = [], [], []
    for i, name in enumerate(names):
        if i in FIXED_ROWS:
            fixed = FIXED_ROWS[i]
            assert fixed[0] == name, (i, name)
            rows.append(list(fixed[1:]) + [FIXED_ZONES[i]])
            sources.append('program')
            continue
        if name in manual:
            lat_t, lon_t, tzname = manual[name][:3]
            lat, lon = angle_from_text(lat_t), angle_from_text(lon_t)
            lat_text = ('-' if lat_t[-1] == 'S' else '') + lat_t[:-1]
            lon_text = ('-' if lon_t[-1] == 'E' else '') + lon_t[:-1]
            sources.append('hand')
        else:
            alias = aliases.get(name)
            hit = find_in_database(cities, name, alias[0] if alias else None)
            if hit is None:
                problems.append(f'{i} {name}: not found')
                rows.append(None)
                sources.append('?')
                continue
            tzname = alias[1] if alias and alias[1] != '-' else hit['tz']
            lat_text, lon_text = angle_text(hit['lat']), angle_text(-hit['lon'])
            sources.append('database')
        zone, daylight = zone_and_daylight(tzname)
        rows.append([lat_text, lon_text, zone, daylight, None, tzname])
    if problems:
        sys.exit('\n'.join(problems))
    todo = [i for i, r in enumerate(rows) if r[4] is None]
    decl = declinations([[text_value(rows[i][0]), -text_value(rows[i][1])] for i in todo])
    for i, d in zip(todo, decl):
        rows[i][4] = round(d, 2) + 0.0

    version = tzdata_version()
    lines = [
        '#pragma once',
        '// The 390 built-in cities, in the order the location list shows them (the',
        '// row index is what the settings store as the city). Generated by',
        '// tools/cities/generate.py from names.txt, libgweather\'s location database,',
        '// tools/cities/manual.tsv and aliases.tsv, zoneinfo (zone names and rules from',
        f'// tzdata {version}) and the World Magnetic Model 2025 (epoch 2026.0); do not',
        '// edit by hand, run the generator.',
        '',
        '#include <array>',
        '',
        '#include "location/CityRecord.h"',
        '',
        'namespace location {',
        '',
        '// The tzdata release the zone columns and rules below were made from.',
        f'inline constexpr const char kCityTableTzdataVersion[] = {c_string(version)};',
        '',
        '// name, latitude text (north +), longitude text (west +), zone (hours added',
        '// to standard local time to give UT), daylight (1: the place keeps daylight',
        '// time), magnetic declination (degrees, east +), IANA zone name, POSIX rule',
        '// of that zone now. Trailing comment: row, and where the coordinates came',
        '// from (program, database, hand).',
        f'inline constexpr std::array<CityRecord, {len(rows)}> kCityTable{{{{',
    ]
    for i, (name, r, src) in enumerate(zip(names, rows, sources)):
        lat_text, lon_text, zone, daylight, dec, tzname = r
        lines.append(f'    {{{c_string(name)}, {c_string(lat_text)}, {c_string(lon_text)}, '
                     f'{zone!r}, {daylight}, {dec!r}, {c_string(tzname)}, '
                     f'{c_string(zone_rule(tzname))}}},  // {i} {src}')
    lines += ['}};', '', '}  // namespace location', '']
    text = '\n'.join(lines)
    offsets = offsets_header(version, sorted({r[5] for r in rows}))
    if '--check' in sys.argv:
        for path, want in ((OUT, text), (OFFSETS_OUT, offsets)):
            with open(path, encoding='utf-8') as f:
                if f.read() != want:
                    sys.exit(f'{os.path.relpath(path, os.path.join(HERE, "..", ".."))} is not '
                             f'what the generator makes from tzdata {version}')
        return
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write(text)
    with open(OFFSETS_OUT, 'w', encoding='utf-8') as f:
        f.write(offsets)
    print(f'wrote {OUT}: ' + ', '.join(f'{s} {sources.count(s)}' for s in sorted(set(sources))))


if __name__ == '__main__':
    main()
