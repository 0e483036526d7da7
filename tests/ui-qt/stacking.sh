#!/usr/bin/env bash
# Under a real window manager (openbox on a private Xvfb): the main window
# brought up by a second start (as from the notification area: kept above
# the other windows), then each dialog of its File menu, Coming Up, and
# Export Calendar... from Coming Up. Each opens transient for the window it came
# from and is stacked above the main window; Coming Up closed and opened
# again still is.
#   stacking.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/session.sh"
session_need Xvfb openbox xdotool xprop xwininfo
session_scratch
session_xvfb
session_openbox
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb TZ=Europe/Berlin
unset WAYLAND_DISPLAY

"$program" >/dev/null 2>&1 & pid=$!; pids+=($pid)
# A window of the program with this title, once it is shown.
find_window() {
  local w=""
  for _ in $(seq 100); do
    w=$({ xdotool search --all --onlyvisible --pid "$pid" --name "^$1" 2>/dev/null || true; } | head -1)
    [ -n "$w" ] && break
    sleep 0.1
  done
  [ -n "$w" ] || { echo "no window \"$1\"" >&2; exit 1; }
  echo "$w"
}
main=$(find_window "")
sleep 1
# The program's shown window that is kept above the others, once there is one.
window_above() {
  for _ in $(seq 50); do
    for w in $({ xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }); do
      if xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; then echo "$w"; return; fi
    done
    sleep 0.1
  done
  echo "the main window is not kept above" >&2
  exit 1
}
# The second start asks the first to show itself: opened, kept on top (a
# window of its own now: the flag's change makes the native window anew).
"$program" >/dev/null 2>&1 || true
main=$(window_above)

# The client windows from the bottom up; true when $1 lies above $2.
above() {
  local list a b i=0
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')
  a=-1; b=-1
  for id in $list; do
    [ $((id)) -eq $(($1)) ] && a=$i
    [ $((id)) -eq $(($2)) ] && b=$i
    i=$((i + 1))
  done
  [ "$a" -ge 0 ] && [ "$b" -ge 0 ] && [ "$a" -gt "$b" ]
}
# Transient for the window $2, or kept above the other windows as the main
# window is; and stacked above the main window.
check_in_front() {
  local window=$1 owner=$2 what=$3 transient how
  transient=$(xprop -id "$window" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
  if [ -n "$transient" ] && [ $((transient)) -eq $((owner)) ]; then
    how="transient for its owner"
  elif xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then
    how="kept above as the main window"
  else
    echo "$what is neither transient for its owner nor kept above" >&2
    exit 1
  fi
  above "$window" "$main" || { echo "$what ($how) is stacked below the main window" >&2; exit 1; }
  echo "$what: $how, stacked above the main window"
}

open_coming_up() {
  coming=$(from_file_menu n)
  sleep 0.5
}
# The dialogs of the main window's File menu: Set Time, Set Location,
# Export Calendar, Reminders, About.
for key in t l c m a; do
  dialog=$(from_file_menu "$key")
  check_in_front "$dialog" "$main" "$(xprop -id "$dialog" WM_NAME | sed 's/.*= //')"
  xdotool key Escape
  sleep 0.5
done

open_coming_up
check_in_front "$coming" "$main" "Coming Up"

xdotool windowactivate --sync "$coming" >/dev/null 2>&1 || true
sleep 0.3
xdotool key --clearmodifiers alt+e
export_dialog=$(find_window "Export Calendar")
sleep 1
check_in_front "$export_dialog" "$coming" "Export Calendar (from Coming Up)"
xdotool key Escape
sleep 0.5

# Closed and opened again (the main window put away and brought up between).
xdotool windowactivate --sync "$coming" >/dev/null 2>&1 || true
xdotool key Escape
sleep 0.5
"$program" >/dev/null 2>&1 || true
main=$(window_above)
open_coming_up
check_in_front "$coming" "$main" "Coming Up opened again"
