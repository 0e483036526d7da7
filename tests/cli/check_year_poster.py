#!/usr/bin/python3
"""The year poster (quillet-report --year-calendar): the SVG parses, holds
one Moon per date of the year (365 or 366) whose lit fraction (data-lit)
is the illuminated percentage --days gives that date within 1 percent,
renders in rsvg-convert (librsvg2-bin) to a non-blank page of the paper's
shape, and prints in black and white: every text is dark on the white
page, and the Moon's lit and dark parts stay far apart in grey.
Usage: check_year_poster.py QUILLET-REPORT WORK-DIR"""
import json
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib

report, work = sys.argv[1], sys.argv[2]
os.makedirs(work, exist_ok=True)
env = {'PATH': '/usr/bin:/bin', 'TZ': 'UTC', 'LC_ALL': 'C.UTF-8', 'XDG_CONFIG_HOME': '/nonexistent'}
SVG = '{http://www.w3.org/2000/svg}'


def fail(message):
    sys.exit('check_year_poster: ' + message)


def run(args):
    r = subprocess.run([report] + args, env=env, capture_output=True, timeout=120)
    if r.returncode != 0:
        fail(f'{args} ended with {r.returncode}: {r.stderr!r}')
    return r.stdout


def png_pixels(data):
    """Width, height and rows of (r, g, b, a) of an 8-bit RGBA or RGB PNG."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        fail('not a PNG')
    at, idat, width, height, kind = 8, b'', 0, 0, 6
    while at < len(data):
        length, tag = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b'IHDR':
            width, height, depth, kind, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or kind not in (2, 6) or interlace:
                fail(f'PNG form {depth} {kind} {interlace} not read here')
        elif tag == b'IDAT':
            idat += body
        at += 12 + length
    channels = 4 if kind == 6 else 3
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
        rows.append(bytes(line))
        previous = line
    return width, height, rows, channels


def grey(hex_colour):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.299 * r + 0.587 * g + 0.114 * b


CASES = [(2027, 'berlin', 'a4', 297.0, 210.0), (2028, 'sydney', 'letter', 279.4, 215.9),
         (2026, 'new york', None, 297.0, 210.0)]
for year, city, paper, width_mm, height_mm in CASES:
    out = os.path.join(work, f'moon-{year}.svg')
    args = ['--year-calendar', str(year), '--city', city, '--output', out]
    if paper:
        args += ['--paper', paper]
    run(args)
    root = ET.parse(out).getroot()
    if root.get('width') != f'{width_mm:g}mm' or root.get('height') != f'{height_mm:g}mm':
        fail(f'{year}: page {root.get("width")} by {root.get("height")}')
    moons = [g for g in root.iter(SVG + 'g') if g.get('class') == 'moon']
    leap = year % 4 == 0
    if len(moons) != (366 if leap else 365):
        fail(f'{year}: {len(moons)} Moons')
    days = json.loads(run(['--days', str(len(moons)), '--from', f'{year}-01-01', '--city', city, '--json']))
    percent = {d['date']: d['moon']['illuminatedPercentAtNoon'] for d in days['days']}
    dates = [g.get('data-date') for g in moons]
    if sorted(dates) != sorted(percent):
        fail(f'{year}: the Moons are not one per date of the year')
    worst = max(abs(float(g.get('data-lit')) * 100 - percent[g.get('data-date')]) for g in moons)
    if worst > 1.0:
        fail(f'{year}: a Moon lit {worst:.3f} percent away from --days')
    # And from the report's own row at the place's noon, on the 15th of each month.
    offsets = {d['date']: d['utcOffset'] for d in days['days']}
    lit = {g.get('data-date'): float(g.get('data-lit')) for g in moons}
    for month in range(1, 13):
        date = f'{year}-{month:02d}-15'
        doc = json.loads(run(['--json', '--city', city, '--at', f'{date}T12:00{offsets[date]}']))
        row = [r['value'] for r in doc['rows'] if r['row'] == 5][0]
        shown = float(row.split('%')[0])
        if abs(lit[date] * 100 - shown) > 1.0:
            fail(f'{year}: {date} lit {lit[date]} on the poster, the report says {row}')
    # Black and white: dark text on white, lit and dark Moon parts apart.
    texts = [t.get('fill') for t in root.iter(SVG + 'text')]
    if not texts or max(grey(c) for c in texts) > 140:
        fail(f'{year}: a text too light to print: {max(texts, key=grey)}')
    moon = next(g for g in moons if float(g.get('data-lit')) > 0.5)
    parts = [e.get('fill') for e in moon]
    if abs(grey(parts[0]) - grey(parts[1])) < 100:
        fail(f'{year}: the Moon\'s parts {parts[:2]} are too close in grey')
    # Rendered: a page of the paper's shape, white with dark ink on it.
    png = os.path.join(work, f'moon-{year}.png')
    r = subprocess.run(['rsvg-convert', '--format', 'png', '--output', png, out], capture_output=True,
                       timeout=120)
    if r.returncode != 0:
        fail(f'rsvg-convert: {r.stderr!r}')
    w, h, rows, channels = png_pixels(open(png, 'rb').read())
    if abs(w / h - width_mm / height_mm) > 0.01 or abs(w - width_mm / 25.4 * 96) > 2:
        fail(f'{year}: rendered {w} by {h}')
    dark = white = 0
    for row in rows[::4]:
        for x in range(0, w * channels, channels * 4):
            level = (row[x] + row[x + 1] + row[x + 2]) / 3
            dark += level < 96
            white += level > 250
    sampled = len(rows[::4]) * len(range(0, w * channels, channels * 4))
    if not (0.5 < white / sampled < 0.97 and dark / sampled > 0.02):
        fail(f'{year}: the page is blank or black ({white / sampled:.2f} white, {dark / sampled:.2f} dark)')
    print(f'{year} {city} {paper or "a4"}: {len(moons)} Moons, within {worst:.4f} percent of --days, '
          f'{w}x{h} px, {dark / sampled:.1%} dark')
