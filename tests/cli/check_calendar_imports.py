#!/usr/bin/python3
"""Imports the terminal report's calendar files into two real calendar
programs, calcurse and khal, each with a scratch configuration, and checks
that every event arrives, at its instant on the local clock of the zone the
programs run in. Usage: check_calendar_imports.py QUILLET-REPORT SCRATCH-DIR
Exits 1 with a message on the first fault; prints what it saw."""
import datetime
import os
import shutil
import subprocess
import sys
import zoneinfo

import icalendar


def fail(message):
    sys.exit('check_calendar_imports: ' + message)


report, scratch = sys.argv[1], sys.argv[2]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)

# A year of phases and seasons across London's two clock changes, and a
# month of rises and sets as well, both on London's clock.
CASES = [('london-2027', ['--city', 'London, UK', '--ics', '--year', '2027'], 'Europe/London'),
         ('tokyo-rise-set', ['--city', 'Tokyo', '--ics', '--rise-set', '--from', '2026-03-01',
                             '--days', '31'], 'Asia/Tokyo')]


def expected(path, zone):
    """(local start 'YYYY-MM-DD HH:MM', summary) of every event, sorted."""
    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())
    out = []
    for ev in cal.walk('VEVENT'):
        start = ev.decoded('DTSTART').astimezone(zoneinfo.ZoneInfo(zone))
        out.append((start.strftime('%Y-%m-%d %H:%M'), str(ev['SUMMARY'])))
    return sorted(out)


def run(args, env):
    r = subprocess.run(args, env=env, capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        fail(f'{args[0]} ended with {r.returncode}: {r.stderr.strip()}')
    return r.stdout


for name, args, zone in CASES:
    home = os.path.join(scratch, name)
    os.makedirs(home)
    ics = os.path.join(home, name + '.ics')
    env = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': home, 'TZ': zone,
           'LC_ALL': 'C.UTF-8', 'XDG_CONFIG_HOME': os.path.join(home, 'config'),
           'XDG_DATA_HOME': os.path.join(home, 'data'),
           'XDG_CACHE_HOME': os.path.join(home, 'cache')}
    run([report] + args + ['--output', ics], env)
    want = expected(ics, zone)
    first = want[0][0][:10]
    last = want[-1][0][:10]
    span = (datetime.date.fromisoformat(last) - datetime.date.fromisoformat(first)).days + 1

    # calcurse: its import report (every event an appointment), then every
    # appointment by its start.
    cc = os.path.join(home, 'calcurse')
    os.makedirs(cc)
    imported = run(['calcurse', '-D', cc, '-i', ics], env)
    if f'{len(want)} apps / 0 events / 0 todos / 0 skipped' not in imported:
        fail(f'{name}: calcurse imported {imported.strip()!r}, not {len(want)} appointments')
    listed = run(['calcurse', '-D', cc, '-Q', '--input-datefmt', '4', '--from', first,
                  '--days', str(span), '--format-apt', '%(start:%Y-%m-%d %H:%M)|%m\\n'], env)
    # (An eclipse that spans midnight is listed on both days: one event.)
    got = sorted(set(tuple(line.split('|', 1)) for line in listed.splitlines() if '|' in line))
    if got != want:
        fail(f'{name}: calcurse lists {len(got)} appointments, the file has {len(want)}; '
             f'first difference {next((g, w) for g, w in zip(got + [None] * len(want), want) if g != w)}')

    # khal: a scratch vdir calendar, imported in batch mode, listed by start
    # (an event that khal shows on two days is one event).
    vdir = os.path.join(home, 'khal-calendar')
    os.makedirs(vdir)
    config = os.path.join(home, 'khal.conf')
    with open(config, 'w') as f:
        f.write(f'[calendars]\n[[moon]]\npath = {vdir}\n[locale]\n'
                f'local_timezone = {zone}\ndefault_timezone = {zone}\n'
                'timeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n'
                'datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n')
    run(['khal', '-c', config, 'import', '--batch', '-a', 'moon', ics], env)
    stored = len([n for n in os.listdir(vdir) if n.endswith('.ics')])
    if stored != len(want):
        fail(f'{name}: khal stored {stored} events, the file has {len(want)}')
    listed = run(['khal', '-c', config, 'list', '--format', '{start}|{title}', '--day-format', '',
                  first, f'{span + 1}d'], env)
    got = sorted(set(tuple(line.split('|', 1)) for line in listed.splitlines() if '|' in line))
    if got != want:
        missing = sorted(set(want) - set(got))[:3]
        fail(f'{name}: khal lists {len(got)} events, the file has {len(want)}; missing {missing}')
    print(f'{name}: {len(want)} events; calcurse and khal imported all at {zone} local times '
          f'({want[0][0]} {want[0][1]} .. {want[-1][0]} {want[-1][1]})')
