#!/usr/bin/python3
# The desktop notifications over a real D-Bus path, on scratch session
# buses of their own (never the user's): a minimal
# org.freedesktop.Notifications server (this script with --serve RECORD
# CAPABILITIES) records every Notify call it receives, and NotificationProbe sends through
# platform::qt::DesktopNotifications. Checked:
#   - no server: Available() and Notify() false; a server started later is
#     seen by the same object, and receives the app name, the texts (UTF-8),
#     the fixed arguments and the icon as the image-data hint (iiibiiay,
#     RGBA bytes);
#   - a server the bus starts on the first call (an activatable name):
#     Available() true before it runs, and the notification reaches it,
#     its body escaped since this server reads markup there;
#   - a server that answers Notify with an error: Available() true,
#     Notify() false;
#   - no bus at all: both false.
#   notifications-check.py PROBE
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
SUMMARY = "Full Moon in an hour"
BODY = "Sydney \u2013 Sunday, 3 January 2027, 01:02 AEDT (Bondi & <Manly>)"
MARKUP_BODY = "Sydney \u2013 Sunday, 3 January 2027, 01:02 AEDT (Bondi &amp; &lt;Manly&gt;)"


def serve(record, capabilities):
    import dbus
    import dbus.exceptions
    import dbus.mainloop.glib
    import dbus.service
    from gi.repository import GLib

    class Server(dbus.service.Object):
        def __init__(self, bus):
            super().__init__(bus, PATH)
            self.count = 0

        @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u", byte_arrays=True)
        def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
            if "refuse" in capabilities:
                raise dbus.exceptions.DBusException("refused", name="org.freedesktop.Notifications.Error.Refused")
            self.count += 1
            got = {"app_name": str(app_name), "replaces_id": int(replaces_id), "app_icon": str(app_icon),
                   "summary": str(summary), "body": str(body), "actions": [str(a) for a in actions],
                   "hints": sorted(str(k) for k in hints), "expire_timeout": int(expire_timeout)}
            image = hints.get("image-data")
            if image is not None:
                got["image_types"] = [type(v).__name__ for v in image]
                got["image"] = [int(v) for v in image[:6]] + [bytes(image[6]).hex()]
            with open(record, "a", encoding="utf-8") as f:
                f.write(json.dumps(got, ensure_ascii=False) + "\n")
            return dbus.UInt32(self.count)

        @dbus.service.method(NAME, out_signature="as")
        def GetCapabilities(self):
            return capabilities

        @dbus.service.method(NAME, out_signature="ssss")
        def GetServerInformation(self):
            return ["test server", "quillet tests", "0", "1.2"]

        @dbus.service.method(NAME, in_signature="u")
        def CloseNotification(self, notification_id):
            pass

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    # Started by the bus: its address comes as DBUS_STARTER_ADDRESS.
    address = os.environ.get("DBUS_STARTER_ADDRESS") or os.environ["DBUS_SESSION_BUS_ADDRESS"]
    bus = dbus.bus.BusConnection(address)
    server = Server(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    with open(record + ".pid", "w") as f:
        f.write(str(os.getpid()))
    print("ready", flush=True)
    GLib.MainLoop().run()
    del server, name


class Scratch:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="quillet-notify-")
        self.pids = []
        self.env = dict(os.environ)
        for var in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "DBUS_STARTER_ADDRESS",
                    "DBUS_STARTER_BUS_TYPE", "QT_QPA_PLATFORMTHEME"):
            self.env.pop(var, None)
        run = os.path.join(self.dir, "run")
        os.mkdir(run, 0o700)
        self.env.update(QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=run,
                        XDG_CONFIG_HOME=os.path.join(self.dir, "config"))

    def bus(self, tag, services=None):
        """A session bus of our own; SERVICES: activatable name -> command."""
        folder = os.path.join(self.dir, tag)
        os.mkdir(folder)
        os.mkdir(os.path.join(folder, "services"))
        for name, command in (services or {}).items():
            with open(os.path.join(folder, "services", name + ".service"), "w") as f:
                f.write("[D-BUS Service]\nName=%s\nExec=%s\n" % (name, command))
        config = os.path.join(folder, "bus.conf")
        with open(config, "w") as f:
            f.write("""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%s/socket</listen>
  <servicedir>%s/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""" % (folder, folder))
        daemon = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile",
                                   "--print-address=1"], stdout=subprocess.PIPE, env=self.env, text=True)
        self.pids.append(daemon.pid)
        address = daemon.stdout.readline().strip()
        if not address:
            sys.exit("dbus-daemon did not start")
        env = dict(self.env, DBUS_SESSION_BUS_ADDRESS=address)
        return env

    def start(self, args, env):
        process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True)
        self.pids.append(process.pid)
        return process

    def stop(self):
        for pid in reversed(self.pids):
            try:
                os.kill(pid, signal.SIGTERM)
                os.waitpid(pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        shutil.rmtree(self.dir, ignore_errors=True)


failures = []


def check(what, got, wanted):
    if got != wanted:
        failures.append("%s: got %r, expected %r" % (what, got, wanted))


def records(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f]


def check_notification(tag, got, body):
    print("%s: received %s" % (tag, json.dumps(got, ensure_ascii=False)))
    for key, wanted in (("app_name", "Quillet"), ("replaces_id", 0), ("app_icon", ""), ("summary", SUMMARY),
                        ("body", body), ("actions", []), ("expire_timeout", -1), ("hints", ["image-data"])):
        check("%s: %s" % (tag, key), got.get(key), wanted)
    # width, height, row stride, alpha, bits per sample, channels, RGBA rows.
    pixels = bytearray(5 * 3 * 4)
    for (x, y), rgba in {(0, 0): (255, 0, 0, 255), (4, 0): (0, 0, 255, 128),
                         (0, 2): (0, 255, 0, 255), (4, 2): (10, 20, 30, 200)}.items():
        pixels[(y * 5 + x) * 4:(y * 5 + x) * 4 + 4] = bytes(rgba)
    check(tag + ": image-data", got.get("image"), [5, 3, 20, 1, 8, 4, pixels.hex()])
    check(tag + ": image-data signature", got.get("image_types"),
          ["Int32", "Int32", "Int32", "Boolean", "Int32", "Int32", "ByteArray"])


def main():
    probe = sys.argv[1]
    me = os.path.abspath(__file__)
    scratch = Scratch()
    try:
        # The same object before and after a server appears.
        env = scratch.bus("late")
        record = os.path.join(scratch.dir, "late.jsonl")
        sender = scratch.start([probe, "later", SUMMARY, BODY], env)
        for _ in range(2):
            print("no server yet: " + sender.stdout.readline().strip())
        server = scratch.start(["/usr/bin/python3", me, "--serve", record, "body"], env)
        check("server", server.stdout.readline().strip(), "ready")
        out, _ = sender.communicate("go\n", timeout=60)
        print("server up: " + " ".join(out.split("\n")))
        check("probe later: status", sender.returncode, 0)
        got = records(record)
        check("late server: notifications received", len(got), 1)
        if got:
            check_notification("late server", got[0], BODY)

        # Started by the bus on the first call.
        record = os.path.join(scratch.dir, "activated.jsonl")
        env = scratch.bus("activatable", {NAME: "/usr/bin/python3 %s --serve %s body,body-markup" % (me, record)})
        result = subprocess.run([probe, "send", SUMMARY, BODY], env=env, capture_output=True, text=True,
                                timeout=60)
        print("activatable: " + " ".join(result.stdout.split("\n")) + result.stderr)
        if os.path.exists(record + ".pid"):
            with open(record + ".pid") as f:
                scratch.pids.append(int(f.read()))
        check("probe send: status", result.returncode, 0)
        got = records(record)
        check("activated server: notifications received", len(got), 1)
        if got:
            check_notification("activated server", got[0], MARKUP_BODY)

        # A server that refuses.
        env = scratch.bus("refusing")
        record = os.path.join(scratch.dir, "refused.jsonl")
        server = scratch.start(["/usr/bin/python3", me, "--serve", record, "body,refuse"], env)
        check("refusing server", server.stdout.readline().strip(), "ready")
        result = subprocess.run([probe, "refused"], env=env, capture_output=True, text=True, timeout=60)
        print("refusing server: " + " ".join(result.stdout.split("\n")) + result.stderr)
        check("probe refused: status", result.returncode, 0)

        # No bus: nothing listens at the address.
        env = dict(scratch.env, DBUS_SESSION_BUS_ADDRESS="unix:path=%s/no-bus" % scratch.dir)
        result = subprocess.run([probe, "absent"], env=env, capture_output=True, text=True, timeout=60)
        print("no bus: " + " ".join(result.stdout.split("\n")))
        check("probe absent: status", result.returncode, 0)
    finally:
        scratch.stop()
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--serve":
        serve(sys.argv[2], sys.argv[3].split(","))
    elif len(sys.argv) == 2:
        main()
    else:
        sys.exit("usage: notifications-check.py PROBE")
