#!/usr/bin/python3
"""Reads an iCalendar file with a real reader (python3-icalendar) and checks
the form: CRLF line ends, lines of at most 75 octets, the calendar's
properties, and each event's UID, DTSTAMP, DTSTART (UTC); an instant has no DTEND or DURATION,
an eclipse a DTEND after DTSTART, a golden or blue hour a DTEND after DTSTART or none (one
that has not ended by the next day);
TRANSP and CATEGORIES; a reminder (VALARM) has ACTION:DISPLAY, a DESCRIPTION and a TRIGGER
before the start. Prints one line per event:
  UID <tab> DTSTART as YYYY-MM-DDTHH:MM:SSZ <tab> SUMMARY <tab> CATEGORIES <tab> DESCRIPTION
  and for an eclipse (the category Eclipse, the only events that always last) <tab> DTEND,
  for a golden or blue hour <tab> DTEND or ''; then, for an event with a reminder,
  <tab> alarm:TRIGGER as written (alarm:-PT30M)
Exits 1 with a message on the first fault."""
import datetime
import sys

import icalendar


def fail(message):
    sys.exit('check_ics: ' + message)


data = open(sys.argv[1], 'rb').read()
if not data.endswith(b'\r\n'):
    fail('the file does not end in CRLF')
for n, line in enumerate(data.split(b'\r\n')[:-1], 1):
    if b'\n' in line or b'\r' in line:
        fail(f'line {n} has a bare line end')
    if len(line) > 75:
        fail(f'line {n} has {len(line)} octets')
    try:
        line.decode('utf-8')
    except UnicodeDecodeError:
        fail(f'line {n} is cut inside a UTF-8 character')
cal = icalendar.Calendar.from_ical(data)
for key, want in (('VERSION', '2.0'), ('CALSCALE', 'GREGORIAN')):
    if str(cal.get(key)) != want:
        fail(f'{key} is {cal.get(key)!r}')
if not str(cal.get('PRODID', '')):
    fail('no PRODID')
for ev in cal.walk('VEVENT'):
    for key in ('UID', 'DTSTAMP', 'DTSTART', 'SUMMARY', 'DESCRIPTION', 'CATEGORIES',
                'TRANSP'):
        if key not in ev:
            fail(f'an event lacks {key}')
    start = ev.decoded('DTSTART')
    if start.utcoffset() != datetime.timedelta(0):
        fail('DTSTART is not in UTC')
    cats = ev['CATEGORIES']
    cats = ','.join(str(c) for c in cats.cats) if hasattr(cats, 'cats') else str(cats)
    if 'DURATION' in ev:
        fail('an event has DURATION')
    hour = cats in ('Golden hour', 'Blue hour')
    if cats == 'Eclipse' or (hour and 'DTEND' in ev):
        end = ev.decoded('DTEND')
        if not start < end:
            fail(f'{cats} does not end after it starts')
        if end.utcoffset() != datetime.timedelta(0):
            fail('DTEND is not in UTC')
    elif 'DTEND' in ev:
        fail('an instant has DTEND (DTEND must be later than DTSTART)')
    if str(ev['TRANSP']) != 'TRANSPARENT':
        fail('TRANSP is not TRANSPARENT')
    fields = [str(ev['UID']), start.strftime('%Y-%m-%dT%H:%M:%SZ'), str(ev['SUMMARY']), cats,
              str(ev['DESCRIPTION'])]
    if cats == 'Eclipse':
        fields.append(end.strftime('%Y-%m-%dT%H:%M:%SZ'))
    elif hour:
        fields.append(end.strftime('%Y-%m-%dT%H:%M:%SZ') if 'DTEND' in ev else '')
    alarms = [c for c in ev.subcomponents if c.name == 'VALARM']
    if len(alarms) > 1:
        fail('an event has more than one reminder')
    for alarm in alarms:
        for key in ('ACTION', 'DESCRIPTION', 'TRIGGER'):
            if key not in alarm:
                fail(f'a reminder lacks {key}')
        if str(alarm['ACTION']) != 'DISPLAY':
            fail('a reminder is not ACTION:DISPLAY')
        if not str(alarm['DESCRIPTION']):
            fail('a reminder has no text')
        lead = alarm.decoded('TRIGGER')
        if not isinstance(lead, datetime.timedelta) or lead >= datetime.timedelta(0):
            fail(f'a reminder is not before the start: {lead!r}')
        if alarm['TRIGGER'].params.get('RELATED', 'START') != 'START':
            fail('a reminder is not related to the start')
        fields.append('alarm:' + alarm['TRIGGER'].to_ical().decode())
    print('\t'.join(fields))
