#!/usr/bin/env bash
# quorlix_live_day.sh BUILD_DIR: the real Quorlix on an X server (Xvfb), driven by the
# keyboard through xdotool: start on a demo shop, open the work-order list and the first
# order, close both, exit through File Exit and the backup reminder. Each window is saved as a
# picture under BUILD_DIR/gallery/live/. Checks a clean exit: status 0, this copy's update
# file removed, the log's last line the one the shutdown writes.
#
# Run under xvfb-run (the CTest entry does); needs xdotool and ImageMagick's import.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pictures="$build/gallery/live"
mkdir -p "$pictures" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
program_pid=""
trap '[ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- windows:" >&2
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "  $(xdotool getwindowname "$w")" >&2
  done
  import -window root "$pictures/failure.png" 2>/dev/null || true
  echo "--- program output:" >&2
  cat "$work/output.txt" >&2 || true
  exit 1
}

# The visible window whose whole title matches, waited for up to 30 seconds.
window_of() {
  local title=$1 id=""
  for _ in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$program_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# Without a window manager nothing moves the focus to a newly shown window, so each step
# gives it the focus first, as the operator's click would.
keys_to() {
  local title=$1; shift
  local id
  id=$(window_of "$title") || fail "no window \"$title\""
  sleep 1 # the window shown a moment ago is still settling its focus
  xdotool windowfocus --sync "$id"
  sleep 0.3
  xdotool key --clearmodifiers "$@"
  if [ -n "${LIVE_DEBUG:-}" ]; then
    sleep 1
    echo "after $title $*:" >&2
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do echo "  $(xdotool getwindowname "$w")" >&2; done
  fi
}

picture_of() {
  local title=$1 name=$2 id
  id=$(window_of "$title") || fail "no window \"$title\" to picture"
  sleep 0.5 # let the window paint
  import -window "$id" "$pictures/$name.png"
}

data="$work/data"
"$build/shell/newdatadir" --demo "$data" >/dev/null

# Its own settings and its own runtime folder (where running copies find each other).
XDG_RUNTIME_DIR="$work/runtime" QUORLIX_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
  "$build/shell/Quorlix" "/D=$data" >"$work/output.txt" 2>&1 &
program_pid=$!

main_title="Quorlix: .*"
picture_of "$main_title" frmMain
update_file=$(cd "$data" && ls AU*.\$\$\$ 2>/dev/null | head -1 || true)
[ -n "$update_file" ] || fail "no update file while the program runs"

# Alt+W runs the WOs... command of the menu bar.
keys_to "$main_title" alt+w
picture_of "Select Workorder" frmWOList
# Enter is Select: the first open order in the editor.
keys_to "Select Workorder" Return
picture_of "Add/Edit Workorder" frmWOEdit
keys_to "Add/Edit Workorder" Escape
keys_to "Select Workorder" Escape

# File Exit: Alt+X is the Exit button; Yes, then the backup reminder's Skip (Esc).
keys_to "$main_title" alt+x
keys_to "Exit Quorlix\\?" Return
if id=$(window_of "Exit Quorlix\\?"); then keys_to "Exit Quorlix\\?" Return; fi
picture_of "Quorlix" frmReminder
keys_to "Quorlix" Escape || true # it also closes itself after five seconds

for _ in $(seq 1 150); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after File Exit"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

[ ! -e "$data/$update_file" ] || fail "the update file $update_file stayed behind"
# The shutdown closes the log last (closing the log writes no line of its own): the log
# ends on a whole line, the last one the run wrote.
log=$(ls "$data"/XV*.LOG | head -1)
[ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || fail "the log ends in the middle of a line"
last=$(tail -n 1 "$log" | tr -d '\r')
case "$last" in
  *"CloseFile: Closed file with pointer = "* | *"End of Main()."*) ;;
  *) fail "the log does not end with the run's last close: $last" ;;
esac
echo "live day: main window, work-order list and editor shown, clean exit"
