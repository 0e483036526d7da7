#!/usr/bin/env bash
# The real accessibility path: a private D-Bus session (its accessibility
# bus started on demand), an X server on a free display, the desktop program
# with Qt's AT-SPI bridge always on, and tests/ui-qt/atspi-check.py reading it.
#   atspi-check.sh QUILLET QUILLET_REPORT
set -euo pipefail
if [ -z "${QUILLET_ATSPI_INNER:-}" ]; then
  export QUILLET_ATSPI_INNER=1
  exec dbus-run-session -- "$0" "$@"
fi
program=$1
terminal=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/session.sh"
session_scratch
mkdir -m 700 "$scratch/config"
# A display no one uses: the server picks it (or the one
# QUILLET_ATSPI_DISPLAY names, ":131").
session_xvfb "${QUILLET_ATSPI_DISPLAY:-}"
export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" TZ=${TZ:-Europe/Berlin}
"$terminal" > "$scratch/report.txt"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
pids+=($!)
status=0
# Debian's own Python, where python3-pyatspi puts the module.
timeout 120 /usr/bin/python3 "$here/atspi-check.py" "$!" "$scratch/report.txt" || status=$?
[ "$status" -eq 0 ] || sed 's/^/program: /' "$scratch/program.log" >&2
exit "$status"
