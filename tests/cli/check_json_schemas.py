#!/usr/bin/python3
"""Checks every kind of JSON document quillet-report writes against its
schema in docs/schema/ (python3-jsonschema, draft 2020-12), over cases that
reach the awkward corners: clock changes, a polar place, local mean time,
the ends of the supported years, a defined place with a hostile name.
Usage: check_json_schemas.py QUILLET-REPORT SOURCE-DIR"""
import json
import os
import subprocess
import sys

import jsonschema

report, source = sys.argv[1], sys.argv[2]
env = {'PATH': '/usr/bin:/bin', 'TZ': 'UTC', 'LC_ALL': 'C.UTF-8',
       'XDG_CONFIG_HOME': '/nonexistent'}
defined = ['--place-name', 'a\u009b31m\u202eX', '--lat', '40N', '--lon', '74W', '--zone', '25']
CASES = {
    'report': [['--json', '--jd', '2451545', '--city', '2'],
               ['--json', '--at', '2026-06-21T12:00:00Z', '--city', 'longyearbyen'],
               ['--json', '--at', '-4000-01-01T00:00:00Z', '--city', 'berlin'],
               ['--json', '--at', '10000-12-31T12:00:00Z', '--city', 'sydney'],
               ['--json', '--at', '2026-03-01T00:00:00Z'] + defined],
    'days': [['--json', '--days', '40', '--from', '2026-03-10', '--city', 'berlin'],
             ['--json', '--days', '30', '--from', '2026-04-10', '--city', 'longyearbyen'],
             ['--json', '--days', '20', '--from', '2026-06-10', '--city', 'helsinki'],
             ['--json', '--days', '3', '--from', '2026-12-20', '--city', 'longyearbyen'],
             ['--json', '--days', '3', '--from', '1900-01-01', '--city', 'amsterdam'],
             ['--json', '--days', '2', '--from', '-0001-12-31', '--city', 'london'],
             ['--json', '--days', '2', '--from', '2026-06-01'] + defined],
    'next': [['--json', '--at', '2026-06-21T12:00:00Z', '--city', 'tokyo', '--next',
              'new,first-quarter,full,last-quarter,phase,equinox,solstice,season,moonrise,'
              'moonset,sunrise,sunset'],
             ['--json', '--at', '2026-06-21T12:00:00Z', '--city', 'longyearbyen', '--next',
              'sunset,sunrise,moonrise'],
             ['--json', '--at', '2026-06-21T12:00:00Z', '--city', 'helsinki', '--next',
              'civil-dawn,civil-dusk,nautical-dawn,nautical-dusk,astronomical-dawn,'
              'astronomical-dusk,golden-hour,blue-hour'],
             ['--json', '--at', '2026-06-21T12:00:00Z', '--city', 'longyearbyen', '--next',
              'golden-hour,blue-hour,astronomical-dusk']],
    'quillet-report-events': [['--events', '--json', '--year', '2027', '--city', 'berlin'],
                              ['--events', '--json', '--days', '40', '--from', '2026-08-01'] + defined],
    'month': [['--json', '--month', '2026-05', '--city', 'new york', '--week-start', 'sunday'],
              ['--json', '--month=2026-08', '--city', 'madrid', '--at', '2026-08-12T12:00:00Z'],
              ['--json', '--month', '2026-03', '--city', 'sydney'],
              ['--json', '--month', '2026-06', '--city', 'longyearbyen'],
              ['--json', '--month', '1900-02', '--city', 'amsterdam'],
              ['--json', '--month', '1582-10', '--city', 'berlin'],
              ['--json', '--month', '2026-10'] + defined],
    'chart': [['--chart', '--json', '--at', '2027-01-03T21:00:00Z', '--city', 'berlin'],
              ['--chart', '--json', '--from', '2027-03-28', '--city', 'berlin'],
              ['--chart', '--json', '--from', '2027-10-31', '--city', 'berlin'],
              ['--chart', '--json', '--from', '2027-06-21', '--city', 'longyearbyen'],
              ['--chart', '--json', '--from', '2027-04-07', '--city', 'sydney'],
              ['--chart', '--json', '--at', '2026-03-01T00:00:00Z'] + defined],
    'cities': [['--list-cities', '--json']],
    'zones': [['--list-zones', '--json']],
}
checked = 0
for kind, runs in CASES.items():
    schema = json.load(open(os.path.join(source, 'docs', 'schema', kind + '.schema.json')))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    for args in runs:
        r = subprocess.run([report] + args, env=env, capture_output=True, timeout=120)
        if r.returncode != 0:
            sys.exit(f'check_json_schemas: {args} ended with {r.returncode}: {r.stderr!r}')
        doc = json.loads(r.stdout.decode('utf-8'))
        errors = sorted(validator.iter_errors(doc), key=lambda e: list(e.path))
        if errors:
            e = errors[0]
            sys.exit(f'check_json_schemas: {kind} {args}: {list(e.path)}: {e.message}')
        checked += 1
print(f'{checked} documents valid against docs/schema/')
