#!/usr/bin/env bash
# The real accessibility path: a private D-Bus session (its accessibility
# bus started on demand), an X server on a free display, the desktop program
# with Qt's AT-SPI bridge always on, and tests/ui/atspi-check.py reading it.
#   atspi-check.sh QUILLET QUILLET_REPORT
set -euo pipefail
if [ -z "${QUILLET_ATSPI_INNER:-}" ]; then
  export QUILLET_ATSPI_INNER=1
  exec dbus-run-session -- "$0" "$@"
fi
program=$1
terminal=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
mkdir -m 700 "$scratch/run" "$scratch/config"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
# A display no one uses: the server picks it and writes its number (or the
# one QUILLET_ATSPI_DISPLAY names, ":131").
if [ -n "${QUILLET_ATSPI_DISPLAY:-}" ]; then
  Xvfb "$QUILLET_ATSPI_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  echo "${QUILLET_ATSPI_DISPLAY#:}" > "$scratch/display"
else
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
fi
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" TZ=${TZ:-Europe/Berlin}
"$terminal" > "$scratch/report.txt"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
pids+=($!)
status=0
# Debian's own Python, where python3-pyatspi puts the module.
timeout 120 /usr/bin/python3 "$here/atspi-check.py" "$!" "$scratch/report.txt" || status=$?
[ "$status" -eq 0 ] || sed 's/^/program: /' "$scratch/program.log" >&2
exit "$status"
