#!/usr/bin/python3
"""Checks the day chart's SVG (quillet-report --chart --output FILE): it
parses as XML, a real SVG renderer (rsvg-convert, librsvg2-bin) draws it to
a PNG of the size asked for that is not blank, the curves' points lie where
the documented axis mapping puts their data (data-jd, data-alt), and those
altitudes are PyEphem's (python3-ephem) within 0.2 degrees; with the
desktop program's High Contrast Colours stored, every text and curve has
7:1 against the black background.

PyEphem is asked for the apparent altitude (1010 hPa, 10 degrees C, the
conditions of the refraction formula the chart uses) where the chart's
altitude is above +1 degree, and for the true one (no refraction) below
-6 degrees; between, the chart tapers the refraction to nothing by a rule
of its own (chart/DayChart.h), which no model shares.
Usage: check_chart_svg.py QUILLET-REPORT WORK-DIR"""
import math
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib

import ephem

report, work = sys.argv[1], sys.argv[2]
os.makedirs(work, exist_ok=True)
env = {'PATH': '/usr/bin:/bin', 'TZ': 'UTC', 'LC_ALL': 'C.UTF-8', 'XDG_CONFIG_HOME': os.path.join(work, 'xdg')}
SVG = '{http://www.w3.org/2000/svg}'
TOLERANCE_DEG = 0.2

# (name, arguments, size asked or None for the default 800x480)
CASES = [
    ('berlin-winter', ['--city', 'berlin', '--at', '2027-01-03T21:00:00Z'], None),
    ('berlin-spring-forward', ['--city', 'berlin', '--from', '2027-03-28'], (1600, 960)),
    ('sydney', ['--city', 'sydney', '--at', '2027-04-15T09:00:00Z'], (640, 400)),
    ('longyearbyen-midnight-sun', ['--city', 'longyearbyen', '--from', '2027-06-21'], None),
    ('quito-defined', ['--place-name', 'Quito <&> "x"', '--lat', '0.2299S', '--lon', '78.525W',
                       '--zone', '25', '--at', '2027-09-10T17:00:00Z'], (1000, 500)),
    ('berlin-high-contrast', ['--city', 'berlin', '--at', '2027-04-10T19:15:00Z'], None),
]
# The stored settings of the high-contrast case: the desktop program's
# option, as its settings file keeps it.
HIGH_CONTRAST_HOME = os.path.join(work, 'xdg-high-contrast')
os.makedirs(os.path.join(HIGH_CONTRAST_HOME, 'quillet'), exist_ok=True)
with open(os.path.join(HIGH_CONTRAST_HOME, 'quillet', 'settings'), 'w') as f:
    f.write('[SOFTWARE\\VX9\\Quillet]\nhighcontrast=hex:01\n')


def contrast_with_black(colour):
    """The accessibility guidelines' contrast ratio of #rrggbb against black."""
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    luminance = 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
    return (luminance + 0.05) / 0.05


def png_pixels(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def ephem_altitude(body, jd, lat, lon_west, refracted):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(-lon_west)
    o.elevation = 0
    o.date = ephem.Date(jd - 2415020.0)
    o.pressure = 1010 if refracted else 0
    o.temp = 10
    b = ephem.Sun() if body == 'sun' else ephem.Moon()
    b.compute(o)
    return math.degrees(b.alt)


failures = []
compared = 0
worst = 0.0
for name, args, size in CASES:
    svg = os.path.join(work, name + '.svg')
    png = os.path.join(work, name + '.png')
    extra = ['--size', '%dx%d' % size] if size else []
    high_contrast = name.endswith('high-contrast')
    run_env = dict(env, XDG_CONFIG_HOME=HIGH_CONTRAST_HOME) if high_contrast else env
    run = subprocess.run([report, '--chart', '--output', svg] + extra + args, env=run_env,
                         capture_output=True, text=True)
    if run.returncode != 0:
        failures.append('%s: status %d: %s' % (name, run.returncode, run.stderr))
        continue
    width, height = size or (800, 480)
    root = ET.parse(svg).getroot()
    if root.tag != SVG + 'svg' or root.get('width') != str(width) or root.get('height') != str(height):
        failures.append('%s: root %s %sx%s' % (name, root.tag, root.get('width'), root.get('height')))
    if root.find(SVG + 'title') is None or not (root.find(SVG + 'desc').text or '').strip():
        failures.append('%s: no title or text alternative' % name)

    subprocess.run(['rsvg-convert', '--format', 'png', '--output', png, svg], check=True)
    w, h, rows = png_pixels(png)
    colours = {p for row in rows[::4] for p in row[::4]}
    if (w, h) != (width, height):
        failures.append('%s: rendered %dx%d, asked %dx%d' % (name, w, h, width, height))
    if len(colours) < 8:
        failures.append('%s: the rendered picture is blank (%d colours)' % (name, len(colours)))

    sun_stroke = next(e.get('stroke') for e in root.iter(SVG + 'polyline') if e.get('data-key') == 'sun-curve')
    if high_contrast:
        for e in root.iter():
            colour = e.get('stroke') if e.tag == SVG + 'polyline' else e.get('fill') if e.tag == SVG + 'text' else None
            if colour and contrast_with_black(colour) < 7.0:
                failures.append('%s: %s %s in %s: %.1f:1 against black' % (
                    name, e.tag[len(SVG):], e.get('class'), colour, contrast_with_black(colour)))
    elif sun_stroke != '#ff9900':
        failures.append('%s: the Sun is drawn in %s, not the report\'s orange' % (name, sun_stroke))

    d = {k[5:]: float(v) for k, v in root.attrib.items() if k.startswith('data-')}
    x_of = lambda jd: d['plot-x'] + (jd - d['start-jd']) / (d['end-jd'] - d['start-jd']) * d['plot-width']
    y_of = lambda alt: d['plot-y'] + (d['alt-high'] - alt) / (d['alt-high'] - d['alt-low']) * d['plot-height']
    curves = {e.get('data-key'): e for e in root.iter(SVG + 'polyline') if e.get('data-key')}
    for body in ('sun', 'moon'):
        curve = curves.get(body + '-curve')
        if curve is None:
            failures.append('%s: no %s curve' % (name, body))
            continue
        jds = [float(v) for v in curve.get('data-jd').split()]
        alts = [float(v) for v in curve.get('data-alt').split()]
        points = [tuple(map(float, p.split(','))) for p in curve.get('points').split()]
        if not (len(jds) == len(alts) == len(points)) or len(jds) < 24 * 6:
            failures.append('%s: %s curve: %d instants, %d altitudes, %d points' % (
                name, body, len(jds), len(alts), len(points)))
            continue
        if max(b - a for a, b in zip(jds, jds[1:])) > 10.0 / 1440 + 1e-6:
            failures.append('%s: %s curve: samples more than 10 minutes apart' % (name, body))
        for jd, alt, (x, y) in zip(jds, alts, points):
            if abs(x - x_of(jd)) > 0.02 or abs(y - y_of(alt)) > 0.02:
                failures.append('%s: %s point (%.2f, %.2f) is not at jd %.6f alt %.3f' % (name, body, x, y, jd, alt))
                break
        for jd, alt in list(zip(jds, alts))[::3]:
            if -6.0 <= alt <= 1.0:
                continue
            theirs = ephem_altitude(body, jd, d['latitude'], d['longitude-west'], alt > 1.0)
            compared += 1
            worst = max(worst, abs(theirs - alt))
            if abs(theirs - alt) > TOLERANCE_DEG:
                failures.append('%s: %s at JD %.5f: %.3f, PyEphem %.3f' % (name, body, jd, alt, theirs))

for f in failures[:40]:
    print(f)
print('%d altitudes compared with PyEphem, the largest difference %.3f degrees' % (compared, worst))
sys.exit(1 if failures or compared < 500 else 0)
