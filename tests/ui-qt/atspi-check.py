#!/usr/bin/env python3
"""The desktop program as a screen reader sees it, through AT-SPI: finds its
window in the registry, reads the report's 31 rows (the blank ones
separators, no two alike), compares their labels with the terminal
report's, opens Set Universal Time, Coming Up, Reminders and Moon Calendar from the
File menu and reads their named fields, windows and lists (the calendar's
days by their dates and phase texts). Run inside a D-Bus session with the program started
with accessibility on; argv: program pid, terminal report text file."""
import re
import sys
import time

import pyatspi

pid = int(sys.argv[1])
terminal = open(sys.argv[2], encoding="utf-8").read().splitlines()


def find(root, pred, depth=0):
    if root is None or depth > 30:
        return None
    try:
        if pred(root):
            return root
        for i in range(root.childCount):
            hit = find(root.getChildAtIndex(i), pred, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def wait_for(what, fn, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        hit = fn()
        if hit is not None:
            return hit
        time.sleep(0.2)
    sys.exit(f"FAIL: no {what}")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


app = wait_for("application with pid %d" % pid, application)
frame = wait_for("main window", lambda: find(app, lambda a: a.getRoleName() == "frame"
                                              and a.name.startswith("Moon: ")))
report = wait_for("report list", lambda: find(frame, lambda a: a.getRole() == pyatspi.ROLE_LIST
                                              and a.name == "Report"))
failures = []
if report.childCount != 31:
    failures.append(f"report has {report.childCount} rows, not 31")
rows = []
separators = []
for i in range(report.childCount):
    item = report.getChildAtIndex(i)
    # A blank row is a separator, every other row a list item.
    if item.getRole() == pyatspi.ROLE_SEPARATOR:
        separators.append(i + 1)
        if item.name:
            failures.append(f"separator row {i + 1} is named {item.name!r}")
    elif item.getRole() != pyatspi.ROLE_LIST_ITEM:
        failures.append(f"row {i + 1} is a {item.getRoleName()}")
    elif not item.name:
        failures.append(f"row {i + 1} is a list item without a name")
    else:
        rows.append((item.name, item.description))
    print(f"row {i + 1:2}: {item.getRoleName()} {item.name!r} = {item.description!r}")
if separators != [3, 9, 12, 17, 26, 29, 30, 31]:
    failures.append(f"the separators are rows {separators}, not the 8 blank rows")
# No two rows sound alike: the Moon's and the Sun's position rows are named
# by their bodies.
seen_names = [name for name, _ in rows]
for name in sorted(set(seen_names)):
    if seen_names.count(name) > 1:
        failures.append(f"{seen_names.count(name)} rows are named {name!r}")
for name in ("Moon azimuth", "Sun azimuth"):
    if name not in seen_names:
        failures.append(f"no row named {name!r}")

# Every label of the terminal report is a row's name, and every labelled row
# has a value to read.
# (The terminal's heading, place and zone, ends at its first blank line.)
body = terminal[terminal.index("") + 1:] if "" in terminal else terminal
labels = [line[:20].strip() for line in body if line[:20].strip()]
names = [name for name, _ in rows]
for label in labels:
    if label not in names:
        failures.append(f"terminal label {label!r} is no row's name")
valued = sum(1 for name, value in rows if name and value)
if valued < 20:
    failures.append(f"only {valued} rows have a name and a value")

# Set Universal Time from the File menu, by its accessible action.
item = wait_for("Set Time item", lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM
                                              and a.name.replace("&", "") == "Set Time..."))
# The item's action opens a modal dialog, so its reply comes only when the
# dialog is closed: a short wait for it, then on.
from gi.repository import Atspi, GLib
Atspi.set_timeout(1500, 15000)
try:
    item.queryAction().doAction(0)
except GLib.GError:
    pass
dialog = wait_for("Set Universal Time", lambda: find(application(), lambda a: a.name == "Quillet: Set Universal Time"
                                                    and a.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)))
fields = {}
def collect(a, depth=0):
    if depth > 10:
        return
    if a.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX):
        fields[a.name] = a
    for i in range(a.childCount):
        collect(a.getChildAtIndex(i), depth + 1)
collect(dialog)
print("dialog fields:", sorted(fields))
for name in ("Year", "Month", "Day", "Hour", "Minute", "Second"):
    if name not in fields:
        failures.append(f"no field named {name!r} in Set Universal Time")
if "" in fields:
    failures.append("an unnamed field in Set Universal Time")
# The Julian date is read with its number.
julian = find(dialog, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name.startswith("Julian date"))
print("julian date:", julian.name if julian is not None else None)
if julian is None or not re.fullmatch(r"Julian date -?[0-9]+\.[0-9]{5}", julian.name):
    failures.append("the Julian date is not read with its number")
cancel = find(dialog, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Cancel")
if cancel is not None:
    cancel.queryAction().doAction(0)


def open_from_menu(label):
    item = wait_for(label + " item", lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM
                                                  and a.name.replace("&", "") == label))
    try:
        item.queryAction().doAction(0)
    except GLib.GError:
        pass  # a modal dialog answers when it is closed


def named_focusables(root, depth=0):
    """The focusable objects under root in order, with their names."""
    out = []
    if root is None or depth > 10:
        return out
    if root.getState().contains(pyatspi.STATE_FOCUSABLE) and root.getRole() not in (
            pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM):
        out.append((root.getRoleName(), root.name))
    for i in range(root.childCount):
        out += named_focusables(root.getChildAtIndex(i), depth + 1)
    return out


# Coming Up: a window of its own (a frame), its list of events named.
open_from_menu("Coming Up...")
coming = wait_for("Coming Up window", lambda: find(application(), lambda a: a.name == "Coming Up"
                                                   and a.getRole() != pyatspi.ROLE_MENU_ITEM))
print("coming up:", coming.getRoleName())
if coming.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG):
    failures.append(f"Coming Up is a {coming.getRoleName()}, not a frame or dialog")
events = find(coming, lambda a: a.getRole() in (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE,
                                                pyatspi.ROLE_LIST))
print("coming up list:", events.getRoleName() if events else None, repr(events.name) if events else "")
if events is None or not events.name:
    failures.append("Coming Up's list of events has no name")
close = find(coming, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Close")
if close is not None:
    close.queryAction().doAction(0)

# Reminders: the evening time is named and follows its radio button, the
# Sun's check boxes their minutes; nothing focusable goes unnamed.
open_from_menu("Reminders...")
reminders = wait_for("Reminders", lambda: find(application(), lambda a: a.name == "Reminders"
                                               and a.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)))
order = named_focusables(reminders)
print("reminders:", order)
for role, name in order:
    if not name:
        failures.append(f"an unnamed {role} in Reminders")
names = [name for _, name in order]
if "Evening time" not in names:
    failures.append("no field named 'Evening time' in Reminders")
elif names.index("Evening time") != names.index("The evening before at") + 1:
    failures.append("the evening time does not follow its radio button")
# The Sun's minutes are named, and the Sun's check boxes follow them.
if "Minutes before the Sun's events" not in names:
    failures.append("no field named 'Minutes before the Sun's events' in Reminders")
elif names.index("Morning golden hour") != names.index("Minutes before the Sun's events") + 1:
    failures.append("the Sun's check boxes do not follow their minutes")
cancel = find(reminders, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Cancel")
if cancel is not None:
    cancel.queryAction().doAction(0)

# Moon Calendar: a window of its own; its grid a list of the month's days,
# each named by its date and described by its phase text; nothing focusable
# unnamed.
open_from_menu("Moon Calendar...")
calendar = wait_for("Moon Calendar window", lambda: find(application(), lambda a: a.name == "Moon Calendar"
                                                         and a.getRole() != pyatspi.ROLE_MENU_ITEM))
print("moon calendar:", calendar.getRoleName())
if calendar.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG):
    failures.append(f"Moon Calendar is a {calendar.getRoleName()}, not a frame or dialog")
days = find(calendar, lambda a: a.getRole() == pyatspi.ROLE_LIST and a.name == "Days of the month")
if days is None:
    failures.append("Moon Calendar has no list named 'Days of the month'")
else:
    print("calendar days:", days.childCount)
    if not 28 <= days.childCount <= 31:
        failures.append(f"the month has {days.childCount} days")
    for i in range(days.childCount):
        day = days.getChildAtIndex(i)
        if i in (0, days.childCount - 1):
            print(f"day {i + 1}: {day.getRoleName()} {day.name!r} = {day.description!r}")
        if day.getRole() != pyatspi.ROLE_LIST_ITEM:
            failures.append(f"day {i + 1} is a {day.getRoleName()}")
        if not re.fullmatch(r"[A-Z][a-z]+day %d [A-Z][a-z]+ [0-9]{4}" % (i + 1), day.name or ""):
            failures.append(f"day {i + 1} is named {day.name!r}")
        if not re.search(r"[0-9]+% lit", day.description or ""):
            failures.append(f"day {i + 1} reads {day.description!r}")
order = named_focusables(calendar)
print("moon calendar focusables:", order)
for role, name in order:
    if not name:
        failures.append(f"an unnamed {role} in Moon Calendar")
# The choices by their purpose, not by the row they show.
for choice in (("combo box", "Month"), ("spin button", "Year"), ("combo box", "Week starts on")):
    if choice not in order:
        failures.append(f"no {choice[0]} named {choice[1]!r} in Moon Calendar")
close = find(calendar, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Close")
if close is not None:
    close.queryAction().doAction(0)

for f in failures:
    print("FAIL:", f)
print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
