#!/usr/bin/env bash
# xvsched_live.sh BUILD_DIR: the real XVSched on an X server (Xvfb) beside the real Quorlix,
# driven by the keyboard through xdotool: start both on a demo shop, show the week, day and
# detail views (a picture of each under BUILD_DIR/gallery/live/), switch to Quorlix with
# Ctrl+Alt+T and back, then leave both by File Exit. Checks a clean close of the scheduler:
# status 0, its update file removed, its log ending on a whole line.
#
# Run under xvfb_run.sh (the CTest entry does); needs xdotool and ImageMagick's import.
set -euo pipefail
# shellcheck source=live_lib.sh
source "$(dirname "$0")/live_lib.sh"
failure_picture=xvsched_failure
program_outputs=(sched.txt main.txt)
live_start "$1" sched_pid main_pid
keys_settle=0.5
keys_after=0.5
menu_settle=0.5

# Ctrl+Alt+T found the other program when no message came up ("... is not currently
# running."): only the two main windows are there. Without a window manager nothing shows
# which window came to the front, so the switch itself is taken as the request sent.
only_main_windows() {
  sleep 1
  [ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -eq 2 ]
}

new_demo_shop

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
menu_key x
ended sched_pid XVSched
left=$(update_files)
[ "$(echo "$left" | grep -c .)" -eq 1 ] || fail "the scheduler's update file stayed behind: $left"
log=$(grep -l "Appointment Scheduler Started" "$data"/XV*.LOG | head -1)
whole_lines "$log" "the scheduler's log"

# The main program leaves as its own live check does.
keys_to "$main_title" alt+x
keys_to "Exit Quorlix\\?" Return
# The first Return may only settle the dialog's default button, as in the day's live run.
sleep 1
if xdotool search --onlyvisible --name "^Exit Quorlix\\?\$" >/dev/null 2>&1; then
  keys_to "Exit Quorlix\\?" Return
fi
if window_of "Quorlix" >/dev/null; then keys_to "Quorlix" Escape || true; fi
for _ in $(seq 1 150); do kill -0 "$main_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$main_pid" 2>/dev/null && fail "Quorlix did not end after File Exit"
main_pid=""
echo "xvsched live: week, day and detail views shown, Ctrl+Alt+T both ways, clean exit"
