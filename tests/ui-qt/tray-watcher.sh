#!/usr/bin/env bash
# The notification-area icon over D-Bus when the panel starts after the
# program (the usual race at login): a scratch session bus, a private Xvfb
# without any X tray, the program started first (its window shown, as with
# no tray), then a minimal StatusNotifierWatcher; the icon must register
# with it within a few seconds, and again with a new watcher after the
# first one went (a restarted shell). Its tooltip over D-Bus: the title is
# the program's name and the tip's first line, without a line end or a
# trailing blank, the description the place's line.
#   tray-watcher.sh PROGRAM WATCHER_SCRIPT
set -euo pipefail
program=$1
watcher_script=$2
. "$(dirname "$0")/session.sh"
session_need Xvfb dbus-daemon
session_scratch
session_xvfb
session_bus
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP

"$program" >"$scratch/program.log" 2>&1 & pids+=($!)
sleep 3  # the program is up, with no notification area anywhere

# Waits (at most 10 s) for the watcher's log to name a registered item.
registered() {
  for _ in $(seq 100); do
    grep -q '^registered ' "$1" && return 0
    sleep 0.1
  done
  return 1
}
for round in first replaced; do
  /usr/bin/python3 "$watcher_script" > "$scratch/watcher-$round.log" 2>&1 & watcher=$!
  pids+=($watcher)
  registered "$scratch/watcher-$round.log" || {
    echo "$round watcher: no icon registered within 10 s" >&2
    cat "$scratch/watcher-$round.log" "$scratch/program.log" >&2
    exit 1
  }
  echo "$round watcher: $(grep '^registered ' "$scratch/watcher-$round.log" | head -1)"
  # title 'NAME — Moon: ... hours.' and description 'Location: ...'
  tip="'[A-Za-z]+ — Moon: [^'\\]*[^ '\\]'"$'\t'"'Location: [^'\\]*[^ '\\]'"
  for _ in $(seq 100); do
    grep -Eq "^tooltip $tip\$" "$scratch/watcher-$round.log" && break
    sleep 0.1
  done
  grep -Eq "^tooltip $tip\$" "$scratch/watcher-$round.log" || {
    echo "$round watcher: the tooltip is not the name and the first line over the place's line" >&2
    grep '^tooltip' "$scratch/watcher-$round.log" >&2
    exit 1
  }
  echo "$round watcher: $(grep -E "^tooltip $tip\$" "$scratch/watcher-$round.log" | tail -1)"
  kill "$watcher"; wait "$watcher" 2>/dev/null || true
  sleep 1
done
