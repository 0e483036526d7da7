#!/usr/bin/python3
"""Imports the terminal report's calendar files into two real calendar
programs, calcurse and khal, each with a scratch configuration, and checks
that every event arrives, at its instant on the local clock of the zone the
programs run in, an event that lasts (an eclipse, a golden or blue hour)
ending at its end; and that the reminders (--alarm) arrive: calcurse marks
every appointment for notification ("!" in its appointments file), khal
shows its alarm symbol on every event and reads each reminder's lead.
Usage: check_calendar_imports.py QUILLET-REPORT SCRATCH-DIR
Exits 1 with a message on the first fault; prints what it saw."""
import datetime
import os
import re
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
                             '--days', '31'], 'Asia/Tokyo'),
         # A week of Edinburgh's golden and blue hours and twilights over
         # the clocks going forward, each with a reminder 30 minutes before.
         ('edinburgh-sun-hours', ['--city', 'Edinburgh', '--ics', '--sun-hours', '--twilight',
                                  '--alarm', '30m', '--from', '2027-03-24', '--days', '7'],
          'Europe/London')]
# The lead of each case's reminders, if it has them.
ALARMS = {'edinburgh-sun-hours': datetime.timedelta(minutes=-30)}


def expected(path, zone):
    """(local start 'YYYY-MM-DD HH:MM', summary) of every event, sorted, and
    the local end of each that lasts, by its (start, summary)."""
    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())
    out, ends = [], {}
    for ev in cal.walk('VEVENT'):
        start = ev.decoded('DTSTART').astimezone(zoneinfo.ZoneInfo(zone))
        key = (start.strftime('%Y-%m-%d %H:%M'), str(ev['SUMMARY']))
        out.append(key)
        if 'DTEND' in ev:
            ends[key] = ev.decoded('DTEND').astimezone(zoneinfo.ZoneInfo(zone)).strftime(
                '%Y-%m-%d %H:%M')
    return sorted(out), ends


def check_ends(name, program, lines, ends):
    """Each listed event that lasts (start|summary|end) ends where the file says."""
    seen = 0
    for line in lines:
        parts = line.split('|')
        if len(parts) < 3 or (parts[0], parts[1]) not in ends:
            continue
        if parts[2] != ends[(parts[0], parts[1])]:
            fail(f'{name}: {program} ends {parts[1]!r} of {parts[0]} at {parts[2]}, '
                 f'the file at {ends[(parts[0], parts[1])]}')
        seen += 1
    if ends and not seen:
        fail(f'{name}: {program} listed none of the {len(ends)} events that last')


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
    want, ends = expected(ics, zone)
    lead = ALARMS.get(name)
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
                  '--days', str(span), '--format-apt',
                  '%(start:%Y-%m-%d %H:%M)|%m|%(end:%Y-%m-%d %H:%M)\\n'], env)
    # (An eclipse that spans midnight is listed on both days: one event.)
    got = sorted(set(tuple(line.split('|')[:2]) for line in listed.splitlines() if '|' in line))
    if got != want:
        fail(f'{name}: calcurse lists {len(got)} appointments, the file has {len(want)}; '
             f'first difference {next((g, w) for g, w in zip(got + [None] * len(want), want) if g != w)}')
    check_ends(name, 'calcurse', listed.splitlines(), ends)
    # Its appointments file: "01/22/2027 @ 12:17 -> 01/22/2027 @ 13:17>NOTE !Golden"
    # (NOTE the hash of the description's note file), "!" where the
    # appointment is marked for notification, "|" where not.
    stamp = r'\d\d/\d\d/\d{4} @ \d\d:\d\d'
    mark = re.compile(stamp + ' -> ' + stamp + r'(?:>[0-9a-f]+ )?([!|])')
    marks = [m.group(1) for m in
             (mark.match(line) for line in open(os.path.join(cc, 'apts'), encoding='utf-8')) if m]
    if len(marks) != len(want) or set(marks) != {'!' if lead else '|'}:
        fail(f'{name}: calcurse marks {marks.count("!")} of {len(marks)} appointments for '
             f'notification, not {len(want) if lead else 0} of {len(want)}')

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
    listed = run(['khal', '-c', config, 'list', '--format', '{start}|{title}|{end}|{alarm-symbol}',
                  '--day-format', '', first, f'{span + 1}d'], env)
    rows = [line.split('|') for line in listed.splitlines() if '|' in line]
    got = sorted(set((r[0], r[1]) for r in rows))
    if got != want:
        missing = sorted(set(want) - set(got))[:3]
        fail(f'{name}: khal lists {len(got)} events, the file has {len(want)}; missing {missing}')
    check_ends(name, 'khal', listed.splitlines(), ends)
    symbols = set(r[3].strip() for r in rows)
    if symbols != ({'\N{Alarm clock}'} if lead else {''}):
        fail(f'{name}: khal shows the alarm symbols {symbols!r}')
    note = ''
    if lead:
        # khal's own reading of each stored event's reminders: one, the lead
        # asked for, with the event's summary.
        import pytz
        from khal.khalendar.event import Event
        tz = pytz.timezone(zone)
        locale = {'local_timezone': tz, 'default_timezone': tz, 'timeformat': '%H:%M',
                  'dateformat': '%Y-%m-%d', 'longdateformat': '%Y-%m-%d',
                  'datetimeformat': '%Y-%m-%d %H:%M', 'longdatetimeformat': '%Y-%m-%d %H:%M',
                  'unicode_symbols': True}
        for n in os.listdir(vdir):
            event = Event.fromString(open(os.path.join(vdir, n), encoding='utf-8').read(),
                                     locale=locale)
            if [(a[0], str(a[1])) for a in event.alarms] != [(lead, event.summary)]:
                fail(f'{name}: khal reads the reminders {event.alarms!r} of {event.summary!r}')
        note = (f'; every event with its reminder {-lead} before (calcurse "!", khal '
                f'\N{Alarm clock} and its lead)')
    print(f'{name}: {len(want)} events ({len(ends)} that last, their ends too); calcurse and '
          f'khal imported all at {zone} local times '
          f'({want[0][0]} {want[0][1]} .. {want[-1][0]} {want[-1][1]}){note}')
