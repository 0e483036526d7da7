# The desktop session the tests under tests/ui-qt/ run the program in, sourced
# by each (bash): a scratch folder that goes when the script ends, with
# everything started in it; a private X server on a free display; openbox
# as the window manager; a scratch D-Bus session bus. Nothing of the user's
# session is used.
#
#   . "$(dirname "$0")/session.sh"
#   session_need Xvfb openbox xdotool   # exits 1 naming a missing tool
#   session_scratch                     # $scratch, $scratch/run (0700), $pids, the cleanup
#   session_xvfb [:N]                   # DISPLAY: a free display, or :N
#   session_openbox                     # openbox up and answering
#   session_bus                         # DBUS_SESSION_BUS_ADDRESS of a scratch bus
#   from_file_menu KEY                  # the window File's item KEY opens ($pid, $main)

session_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
  done
}

# Every process the script starts goes into pids; they are ended, last
# first, when the script exits, and the scratch folder is removed (made
# writable first: a case may have taken the rights away).
session_scratch() {
  scratch=$(mktemp -d)
  mkdir -m 700 "$scratch/run"
  pids=()
  trap session_cleanup EXIT
}
session_cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  chmod -R u+rwx "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}

# A private X server, 1024x768: on the display given, or on one the server
# picks itself (-displayfd), so no display in use is taken.
session_xvfb() {
  local number fd
  if [ -n "${1:-}" ]; then
    Xvfb "$1" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
    number=${1#:}
  else
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
    read -r -t 20 number <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
    exec {fd}>&-
  fi
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
  export DISPLAY=:$number
}

# openbox on $DISPLAY, once it answers (and a second to take the screen).
session_openbox() {
  openbox >/dev/null 2>&1 & pids+=($!)
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 1
}

# A scratch session bus for this script alone.
session_bus() {
  local address
  dbus-daemon --session --nofork --nopidfile --print-address=1 >"$scratch/bus" 2>/dev/null & pids+=($!)
  for _ in $(seq 100); do [ -s "$scratch/bus" ] && break; sleep 0.1; done
  address=$(head -1 "$scratch/bus")
  [ -n "$address" ] || { echo "no session bus" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS=$address
}

# The window that File's item KEY opens from the program's window $main
# (of the process $pid): the menu opened by its access key and the item's
# key pressed, up to three times (a menu slow to open under load takes the
# key for the window).
from_file_menu() {
  local key=$1 before candidate found="" attempt
  before=" $({ xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; } | tr '\n' ' ') "
  for attempt in 1 2 3; do
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    sleep 0.3
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key "$key"
    for _ in $(seq 30); do
      for candidate in $({ xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }); do
        # (not a menu: those are override-redirect)
        xwininfo -id "$candidate" 2>/dev/null | grep -q "Override Redirect State: yes" && continue
        case "$before" in *" $candidate "*) ;; *) found=$candidate ;; esac
      done
      [ -n "$found" ] && break 2
      sleep 0.1
    done
    xdotool key Escape
    sleep 0.3
  done
  [ -n "$found" ] || { echo "File, $key opened no window" >&2; exit 1; }
  sleep 0.5
  echo "$found"
}
