#!/usr/bin/env bash
# xvsched_live.sh BUILD_DIR: the real XVSched on an X server (Xvfb) beside the real Quorlix,
# driven by the keyboard through xdotool: start both on a demo shop, show the week, day and
# detail views (a picture of each under BUILD_DIR/gallery/live/), switch to Quorlix with
# Ctrl+Alt+T and back, then leave both by File Exit. Checks a clean close of the scheduler:
# status 0, its update file removed, its log ending on a whole line.
#
# Run under xvfb-run (the CTest entry does); needs xdotool and ImageMagick's import.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pictures="$build/gallery/live"
mkdir -p "$pictures" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
sched_pid=""
main_pid=""
trap '[ -n "$sched_pid" ] && kill "$sched_pid" 2>/dev/null; [ -n "$main_pid" ] && kill "$main_pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- windows:" >&2
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "  $(xdotool getwindowname "$w")" >&2
  done
  import -window root "$pictures/xvsched_failure.png" 2>/dev/null || true
  echo "--- program output:" >&2
  cat "$work/sched.txt" "$work/main.txt" >&2 || true
  exit 1
}

# The visible window whose whole title matches, waited for up to 30 seconds.
window_of() {
  local title=$1 id=""
  for _ in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# Without a window manager nothing moves the focus to a window, so each step gives it the
# focus first, as the operator's click would.
keys_to() {
  local title=$1; shift
  local id
  id=$(window_of "$title") || fail "no window \"$title\""
  sleep 0.5
  xdotool windowfocus --sync "$id"
  sleep 0.3
  xdotool key --clearmodifiers "$@"
  sleep 0.5
}

picture_of() {
  local title=$1 name=$2 id
  id=$(window_of "$title") || fail "no window \"$title\" to picture"
  sleep 0.5 # let the window paint
  import -window "$id" "$pictures/$name.png"
}

# Ctrl+Alt+T found the other program when no message came up ("... is not currently
# running."): only the two main windows are there. Without a window manager nothing shows
# which window came to the front, so the switch itself is taken as the request sent.
only_main_windows() {
  sleep 1
  [ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -eq 2 ]
}

data="$work/data"
"$build/shell/newdatadir" --demo "$data" >/dev/null
run_env=(env XDG_RUNTIME_DIR="$work/runtime" QUORLIX_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
         ASAN_OPTIONS=detect_leaks=0)

"${run_env[@]}" "$build/shell/Quorlix" "/D=$data" >"$work/main.txt" 2>&1 &
main_pid=$!
main_title="Quorlix: .*"
window_of "$main_title" >/dev/null || fail "Quorlix did not start"

"${run_env[@]}" "$build/shell/XVSched" "/D=$data" >"$work/sched.txt" 2>&1 &
sched_pid=$!
sched_title="XVSched: .*"
picture_of "$sched_title" xvsched_week
ls "$data"/AU*.\$\$\$ >/dev/null 2>&1 || fail "no update files while the programs run"
sched_files=$(cd "$data" && ls AU*.\$\$\$ | sort)

# From the calendar, which has the focus at the start, the view buttons follow the thirteen
# command buttons in the tab order: Day View, then Week View and Detail View.
keys_to "$sched_title" $(printf 'Tab %.0s' $(seq 1 14)) space
picture_of "$sched_title" xvsched_day
keys_to "$sched_title" Tab Tab space
picture_of "$sched_title" xvsched_detail
keys_to "$sched_title" shift+Tab space

# Ctrl+Alt+T: to the main program and back.
keys_to "$sched_title" ctrl+alt+t
only_main_windows || fail "Ctrl+Alt+T in XVSched did not find Quorlix"
keys_to "$main_title" ctrl+alt+t
only_main_windows || fail "Ctrl+Alt+T in Quorlix did not find XVSched"

# File Exit of the scheduler: Alt+F, then x.
keys_to "$sched_title" alt+f
sleep 0.5
xdotool key --clearmodifiers x
for _ in $(seq 1 150); do kill -0 "$sched_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$sched_pid" 2>/dev/null && fail "XVSched did not end after File Exit"
status=0
wait "$sched_pid" || status=$?
sched_pid=""
[ "$status" -eq 0 ] || fail "XVSched ended with status $status"
left=$(cd "$data" && ls AU*.\$\$\$ 2>/dev/null | sort || true)
[ "$(echo "$left" | grep -c .)" -eq 1 ] || fail "the scheduler's update file stayed behind: $left"
log=$(grep -l "Appointment Scheduler Started" "$data"/XV*.LOG | head -1)
[ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || fail "the scheduler's log ends in the middle of a line"

# The main program leaves as its own live check does.
keys_to "$main_title" alt+x
keys_to "Exit Quorlix\\?" Return
if window_of "Quorlix" >/dev/null; then keys_to "Quorlix" Escape || true; fi
for _ in $(seq 1 150); do kill -0 "$main_pid" 2>/dev/null || break; sleep 0.2; done
main_pid=""
echo "xvsched live: week, day and detail views shown, Ctrl+Alt+T both ways, clean exit"
