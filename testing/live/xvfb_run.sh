#!/usr/bin/env bash
# xvfb_run.sh SCREEN COMMAND...: COMMAND on an X server of its own (Xvfb, SCREEN such as
# 1280x1024x24), ended after it. The server takes a free display itself (-displayfd) and says
# which once it answers, so runs started at once, by one suite or by several on one machine,
# never share a display, and none starts before its server is ready. A server that says its
# display but then does not answer there (another server on the machine ending as this one
# starts can take the display's socket with it) is ended and another started.
set -u
screen=$1
shift
dir=$(mktemp -d)
xvfb_pid=""
display=""

start_server() {
  : > "$dir/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.txt" &
  xvfb_pid=$!
  display=""
  while kill -0 "$xvfb_pid" 2>/dev/null; do
    display=$(head -1 "$dir/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || return 1
  # Answering twice, a moment apart: a socket taken away as the server starts shows by then.
  xdpyinfo -display ":$display" > /dev/null 2>&1 || return 1
  sleep 0.3
  xdpyinfo -display ":$display" > /dev/null 2>&1
}

for attempt in 1 2 3; do
  start_server && break
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  display=""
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
