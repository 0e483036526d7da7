#!/usr/bin/python3
# A reminder from the desktop program to a notification server over a real
# D-Bus path: a scratch session bus with the minimal server of
# notifications-check.py, and the window (ui_tests' child test
# ReminderNotification.ChildSendsOneThroughTheBus, a fake clock across a
# full moon's reminder) sending through it. Checked: exactly one
# notification, from "Quillet", the full moon's summary, a body with the
# local time and the place, the phase icon as image-data (64 x 64 RGBA).
#   reminder-notification.py UI_TESTS NOTIFICATIONS_CHECK_PY
import importlib.util
import os
import subprocess
import sys

ui_tests, check_script = sys.argv[1], sys.argv[2]
spec = importlib.util.spec_from_file_location("notifications_check", check_script)
nc = importlib.util.module_from_spec(spec)
spec.loader.exec_module(nc)

scratch = nc.Scratch()
try:
    env = scratch.bus("reminder")
    record = os.path.join(scratch.dir, "reminder.jsonl")
    server = scratch.start(["/usr/bin/python3", check_script, "--serve", record, "body"], env)
    nc.check("server", server.stdout.readline().strip(), "ready")
    env = dict(env, TZ="Europe/Berlin")
    result = subprocess.run([ui_tests, "--gtest_filter=ReminderNotification.ChildSendsOneThroughTheBus"],
                            env=env, capture_output=True, text=True, timeout=120)
    print(result.stdout[-2000:] + result.stderr[-2000:])
    nc.check("child test status", result.returncode, 0)
    got = nc.records(record)
    nc.check("notifications received", len(got), 1)
    if got:
        n = got[0]
        print("received: %r" % {k: v for k, v in n.items() if k != "image"})
        nc.check("app_name", n.get("app_name"), "Quillet")
        nc.check("summary", n.get("summary", "")[:9], "Full moon")
        nc.check("body names the place", "Ulan-Ude" in n.get("body", ""), True)
        nc.check("hints", n.get("hints"), ["image-data"])
        nc.check("icon size", (n.get("image") or [0] * 6)[:6], [64, 64, 256, 1, 8, 4])
finally:
    scratch.stop()
if nc.failures:
    print("\n".join(nc.failures), file=sys.stderr)
    sys.exit(1)
print("reminder-notification: all checks passed")
