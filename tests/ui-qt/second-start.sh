#!/usr/bin/env bash
# A second start shows the running copy's window, whatever stood in the way
# of the socket between them: a private Xvfb, a scratch session bus with a
# minimal StatusNotifierWatcher (so the first copy starts hidden in the
# notification area), and for each case a fresh settings folder. The window
# must be on the screen after the second start, which must exit with 0.
# When the running copy cannot be reached at all (a lock held by something
# that does not listen), the second start says so on standard error and in
# a message box, and exits with 1.
#   second-start.sh PROGRAM WATCHER_SCRIPT
set -euo pipefail
program=$1
watcher_script=$2
. "$(dirname "$0")/session.sh"
session_need Xvfb dbus-daemon xdotool flock
session_scratch
session_xvfb
session_bus
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP
/usr/bin/python3 "$watcher_script" > "$scratch/watcher.log" 2>&1 & pids+=($!)
for _ in $(seq 100); do grep -q '^ready' "$scratch/watcher.log" && break; sleep 0.1; done
grep -q '^ready' "$scratch/watcher.log" || { echo "no watcher" >&2; exit 1; }

failures=0
fail() { echo "FAIL $case: $*" >&2; failures=$((failures + 1)); }

# Whether process $1 holds a lock on $lock, read from /proc/locks: a probe
# with flock would hold the lock itself for a moment, and a first copy
# starting just then would take itself for a second one.
holds_lock() {
  local inode
  inode=$(stat -c %i "$lock" 2>/dev/null) || return 1
  awk -v inode="$inode" -v pid="$1" '{ n = split($6, id, ":"); if (id[n] == inode && $5 == pid) found = 1 }
                                     END { exit !found }' /proc/locks
}

# Starts the first copy of the case ($config, $runtime) and waits (at most
# 30 s) until it holds its lock; sets $first.
start_first() {
  XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$runtime "$program" >>"$work/first.log" 2>&1 & first=$!
  pids+=($first)
  for _ in $(seq 300); do
    if holds_lock "$first"; then return 0; fi
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
  done
  fail "the first copy did not take its lock"; cat "$work/first.log" >&2
  return 1
}
stop_first() {
  kill "$first" 2>/dev/null || true
  wait "$first" 2>/dev/null || true
}
# The socket the first copy named in its lock file ("" when none).
noted_socket() { head -n 1 "$lock" 2>/dev/null || true; }
# Waits (at most 10 s) for the running copy to name a socket that is there.
wait_listening() {
  for _ in $(seq 100); do
    local s
    s=$(noted_socket)
    [ -n "$s" ] && [ -S "$s" ] && return 0
    sleep 0.1
  done
  return 1
}
window_shown() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$first" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# Puts `what` at `path`: a fifo, a file, a folder, a dangling link, or a
# socket nobody listens on (left by a copy that died).
plant() {
  local what=$1 path=$2
  rm -rf "$path"
  case $what in
    fifo) mkfifo "$path" ;;
    file) echo not a socket > "$path" ;;
    folder) mkdir "$path" ;;
    link) ln -s "$work/nowhere" "$path" ;;
    stale) /usr/bin/python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' "$path" ;;
  esac
}

# case: what stands in the way. The settings folder of every case is
# $config/quillet, the lock Vantoberic.lock in it.
cases=(plain long-config read-only-settings fifo file folder link stale removed group-writable-no-runtime)
for case in "${cases[@]}"; do
  work="$scratch/$case"
  mkdir -p "$work"
  mkdir -m 700 "$work/run"
  runtime="$work/run"
  config="$work/config"
  second_env=()
  if [ "$case" = long-config ]; then
    # 82 bytes and more put the socket beside the lock past 108 bytes.
    config="$work/$(printf 'c%.0s' $(seq 120))"
  fi
  mkdir -p -m 700 "$config/quillet"
  lock="$config/quillet/Vantoberic.lock"
  : > "$work/first.log"

  case $case in
    read-only-settings)
      # The lock is there from an earlier start; nothing new can be made.
      : > "$lock"; chmod 600 "$lock"; chmod 500 "$config/quillet" ;;
    fifo|file|folder|link|stale)
      # The paths a running copy listens at: beside the lock (as before) and
      # the one it names; learnt from a first run, then blocked.
      start_first || continue
      wait_listening || true
      noted=$(noted_socket)
      stop_first
      plant "$case" "$config/quillet/Vantoberic.socket"
      if [ -n "$noted" ] && [ "$noted" != "$config/quillet/Vantoberic.socket" ]; then plant "$case" "$noted"; fi ;;
    group-writable-no-runtime)
      chmod 775 "$config/quillet"; second_env=(-u XDG_RUNTIME_DIR) ;;
  esac

  start_first || continue
  # Listening (a start on a busy machine takes a while); then, in one case,
  # its socket goes.
  wait_listening || true
  if [ "$case" = removed ]; then
    rm -f "$(noted_socket)" "$config/quillet/Vantoberic.socket"
  fi
  if xdotool search --onlyvisible --pid "$first" >/dev/null 2>&1; then
    fail "the first copy's window is shown before the second start"
  fi
  set +e
  env "${second_env[@]}" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$runtime" \
    timeout 30 "$program" >"$work/second.log" 2>&1
  status=$?
  set -e
  [ "$status" -eq 0 ] || { fail "the second start exited with $status"; cat "$work/second.log" >&2; }
  if window_shown; then
    echo "ok $case: the second start showed the first copy's window"
  else
    fail "the first copy's window did not come up"; cat "$work/first.log" >&2
  fi
  # Only one copy: the second left, the first still runs.
  kill -0 "$first" 2>/dev/null || fail "the first copy ended"
  stop_first
done

# Nobody listens: a lock held by something else than the program.
case=unreachable
work="$scratch/$case"
mkdir -p -m 700 "$work/run" "$work/config/quillet"
lock="$work/config/quillet/Vantoberic.lock"
exec {held}>"$lock"
flock -n "$held" || { echo "cannot take the lock" >&2; exit 1; }
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" "$program" >"$work/second.log" 2>&1 & second=$!
pids+=($second)
box=""
for _ in $(seq 300); do
  box=$(xdotool search --onlyvisible --pid "$second" 2>/dev/null | head -1) && [ -n "$box" ] && break
  sleep 0.1
done
if [ -n "$box" ]; then
  echo "ok $case: message box \"$(xdotool getwindowname "$box")\""
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
else
  fail "no message box"
fi
set +e
for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
wait "$second"
status=$?
set -e
[ "$status" -eq 1 ] || fail "the second start exited with $status, not 1"
grep -q "a copy is already running .* but could not be asked to show its window" "$work/second.log" ||
  { fail "standard error does not say so"; cat "$work/second.log" >&2; }
[ "$status" -eq 1 ] && echo "ok $case: exit status 1, and: $(head -1 "$work/second.log")"

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
