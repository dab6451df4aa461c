#!/usr/bin/env bash
# xvfb_run.sh SCREEN COMMAND...: COMMAND on an X server of its own (Xvfb, SCREEN such as
# 1280x1024x24), ended after it. The server gets a display drawn at random from a high range,
# not the lowest free one: servers that other programs on the machine start take the low
# numbers, and one of them that ends as this one starts on the same number takes the
# display's socket with it. A display whose lock is held is passed over, a server that does
# not start or answer is ended and another number drawn, and COMMAND starts only once its
# server answers and holds the display's lock: a run drawing the same number at the same
# moment would otherwise find the other run's server answering while its own, slow to start
# on a loaded machine, has yet to fail on the lock, and lose its display when that run ends.
set -u
screen=$1
shift
dir=$(mktemp -d)
xvfb_pid=""
display=""

answers() {
  xdpyinfo -display ":$1" > /dev/null 2>&1
}

# The server writes its pid into the lock it takes.
holds_lock() {
  [ "$(tr -d ' \n' < "/tmp/.X$1-lock" 2>/dev/null)" = "$xvfb_pid" ]
}

start_server() {
  local n=$1 tries
  [ -e "/tmp/.X$n-lock" ] && return 1
  [ -e "/tmp/.X11-unix/X$n" ] && return 1
  Xvfb ":$n" -screen 0 "$screen" -nolisten tcp 2>"$dir/xvfb.txt" &
  xvfb_pid=$!
  for tries in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    answers "$n" && holds_lock "$n" && break
    sleep 0.1
  done
  # Answering twice, a moment apart: a socket taken away as the server starts shows by then.
  answers "$n" || return 1
  sleep 0.3
  answers "$n" && holds_lock "$n" && kill -0 "$xvfb_pid" 2>/dev/null
}

for attempt in 1 2 3 4 5 6; do
  n=$((200 + RANDOM % 700))
  if start_server "$n"; then
    display=$n
    break
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
done
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.txt" >&2
  rm -rf "$dir"
  exit 1
fi
DISPLAY=":$display" "$@"
rc=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
rm -rf "$dir"
exit "$rc"
