#!/usr/bin/env bash
# A restart puts the window exactly where it was, under a real window
# manager (openbox on a private Xvfb): three starts without a notification
# area, the window moved once, each run ended by SIGTERM (as at logout),
# which stores its position. Also: a window restored partly below the
# screen is moved wholly into it.
#   restart-position.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/session.sh"
session_need Xvfb openbox xdotool xwininfo xprop
session_scratch
session_xvfb
session_openbox
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

window=""
start() {
  "$program" >/dev/null 2>&1 & pid=$!
  window=""
  for _ in $(seq 100); do
    window=$({ xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; } | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window" >&2; exit 1; }
  sleep 1
}
stop() { kill -TERM "$pid"; wait "$pid" 2>/dev/null || true; }
# The client area on the screen (xwininfo's absolute corner; xdotool's
# position counts the frame twice under a reparenting window manager), and
# the frame around it.
info() { xwininfo -id "$window"; }
where() { info | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
size() { info | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}'; }
extents() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p'; }
frame() {  # left, top, width, height of the frame
  local x y w h l r t b
  read -r x y < <(where); read -r w h < <(size); read -r l r t b < <(extents)
  echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
}

start
xdotool windowmove "$window" 99 130
sleep 1
first=$(where)
stop
for run in 2 3; do
  start
  now=$(where)
  [ "$now" = "$first" ] || { echo "start $run: window at $now, was at $first" >&2; exit 1; }
  stop
done
echo "three starts at $first"

# Moved partly below and right of the screen, then restarted: wholly inside.
start
xdotool windowmove "$window" 700 600
sleep 1
stop
start
read -r x y w h < <(frame)
[ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] ||
  { echo "window at $x,$y size ${w}x$h is not inside 1024x768" >&2; exit 1; }
echo "restored inside the screen: frame at $x,$y, ${w}x$h"
stop

# At scale factor 2 the window at its size would be larger than this screen
# (1140 x 968 device pixels): the report is drawn at the largest scale that
# fits, so the whole frame (title bar's buttons and row 31 too) lies on the
# screen; again after being moved off to the lower right. Coming Up, opened
# from the File menu, fits too and stays resizable.
export XDG_CONFIG_HOME="$scratch/config-2x" QT_SCALE_FACTOR=2
start
inside() {
  read -r x y w h < <(frame)
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1025 ] && [ $((y + h)) -le 769 ] ||
    { echo "scale 2: $1's frame at $x,$y (${w}x$h) is not inside 1024x768" >&2; exit 1; }
}
inside "the window"
xdotool windowmove "$window" 300 300
sleep 1
stop
start
inside "the window"
echo "scale 2: frame at $x,$y, ${w}x$h"
main=$window
# Each dialog of the File menu (Set Time, Set Location, Export Calendar,
# Reminders, About) on the screen as a whole.
for key in t l c m a; do
  window=$(from_file_menu "$key")
  title=$(xprop -id "$window" WM_NAME | sed 's/.*= //')
  inside "the dialog $title"
  xdotool key Escape
  sleep 0.5
done
echo "scale 2: every dialog of the File menu on the screen"
window=$(from_file_menu n)
sleep 0.5
inside "Coming Up"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")
max=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")
read -r minw minh <<<"$min"; read -r maxw maxh <<<"${max:-100000 100000}"
[ "${minw:-0}" -lt "$maxw" ] && [ "${minh:-0}" -lt "$maxh" ] ||
  { echo "scale 2: Coming Up cannot be resized ($hints)" >&2; exit 1; }
echo "scale 2: Coming Up's frame at $x,$y, ${w}x$h, resizable"
window=$main
stop
