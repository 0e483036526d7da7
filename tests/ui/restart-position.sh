#!/usr/bin/env bash
# A restart puts the window exactly where it was, under a real window
# manager (openbox on a private Xvfb): three starts without a notification
# area, the window moved once, each run ended by SIGTERM (as at logout),
# which stores its position. Also: a window restored partly below the
# screen is moved wholly into it.
#   restart-position.sh PROGRAM
set -euo pipefail
program=$1
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
scratch=$(mktemp -d)
mkdir -m 700 "$scratch/run"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
# A free display number, chosen by the server itself.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
read -r -t 20 number <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
openbox >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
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

# At scale factor 2 the window is larger than this screen: first placed
# with its frame's top-left corner at the screen's (title bar and first rows
# on the screen), and again after being moved off to the lower right.
export XDG_CONFIG_HOME="$scratch/config-2x" QT_SCALE_FACTOR=2
start
inside_or_at_edge() {
  read -r x y w h < <(frame)
  for side in "$x $w 1024" "$y $h 768"; do
    read -r at length span <<<"$side"
    if [ "$length" -ge "$span" ]; then
      # (a frame edge of 1 device pixel is half a logical one at scale 2)
      [ "$at" -ge 0 ] && [ "$at" -le 1 ] || { echo "scale 2: frame at $x,$y (${w}x$h) does not start at the edge" >&2; exit 1; }
    else
      [ "$at" -ge 0 ] && [ $((at + length)) -le $((span + 1)) ] ||
        { echo "scale 2: frame at $x,$y (${w}x$h) is not inside" >&2; exit 1; }
    fi
  done
}
inside_or_at_edge
xdotool windowmove "$window" 300 300
sleep 1
stop
start
inside_or_at_edge
echo "scale 2: frame at $x,$y, ${w}x$h"
stop
