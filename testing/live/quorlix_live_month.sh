#!/usr/bin/env bash
# quorlix_live_month.sh BUILD_DIR: the three real programs together on one demo shop, on an X
# server (Xvfb) with a window manager (openbox), driven by the keyboard as a clerk would,
# without giving a window the focus by hand: Quorlix and XVSched started, Ctrl+Alt+T from
# each to the other (the window manager must then give the other program's window the
# keyboard), the work-order list of the main program, the day's first estimate converted in
# the scheduler and found in the main program's list, XVTools started beside them on the
# directory the main program stored and left by its File Exit, then XVSched and Quorlix closed by File
# Exit. Checks that each program ends with status 0 and takes its update file with it, and
# that the logs end on whole lines. Each window's picture goes under BUILD_DIR/gallery/live/.
#
# Run under xvfb_run.sh (the CTest entry does); needs openbox, xdotool, xwininfo, xprop and
# ImageMagick's import.
set -euo pipefail
# shellcheck source=live_lib.sh
source "$(dirname "$0")/live_lib.sh"
failure_picture=month_failure
program_outputs=(main.txt sched.txt tools.txt)
live_start "$1" tools_pid sched_pid main_pid wm_pid
menu_settle=0.5
start_window_manager

[ -x "$build/shell/XVTools" ] || fail "XVTools is not beside Quorlix in $build/shell"
new_demo_shop
started=$(date +%s)

# The middle of the calendar's selected day, as "X Y" in the window: the cell drawn in the
# highlight's colour, below the month's bar of the same colour (whole rows of it).
selected_day_cell() {
  import -window "$1" "$work/calendar.png" || return 1
  convert "$work/calendar.png" -crop 300x300+0+0 +repage txt:- |
    awk -F'[,: ()]+' 'NR > 1 && $3 < 80 && $4 >= 128 && $4 < 176 && $5 >= 180 {
        n[$2]++; if (!($2 in x0) || $1 < x0[$2]) x0[$2] = $1; if ($1 > x1[$2]) x1[$2] = $1 }
      END {
        for (y in n) if (n[y] <= 60) {
          if (top == "" || y + 0 < top) top = y + 0; if (y + 0 > bottom) bottom = y + 0
          if (left == "" || x0[y] < left) left = x0[y]; if (x1[y] > right) right = x1[y] }
        if (top == "") exit 1
        printf "%d %d\n", (left + right) / 2, (top + bottom) / 2 }'
}

"${run_env[@]}" "$build/shell/Quorlix" "/D=$data" >"$work/main.txt" 2>&1 &
main_pid=$!
main_title="Quorlix: .*"
expect "$main_title" month_main
main_files=$(update_files)
[ -n "$main_files" ] || fail "no update file while Quorlix runs"

"${run_env[@]}" "$build/shell/XVSched" "/D=$data" >"$work/sched.txt" 2>&1 &
sched_pid=$!
sched_title="XVSched: .*"
expect "$sched_title" month_sched
both_files=$(update_files)
[ "$(echo "$both_files" | grep -c .)" -eq 2 ] || fail "not one update file per program: $both_files"

# Ctrl+Alt+T: the window manager gives the other program's window the keyboard, both ways.
expect "$sched_title" month_sched ctrl+alt+t
expect "$main_title" month_main ctrl+alt+t
expect "$sched_title" month_sched ctrl+alt+t

# The main program's work-order list (Alt+W), its first order, back out.
expect "$main_title" month_main alt+w
expect "Select Workorder" month_wolist Escape

# In the scheduler the first estimate of the day worked on is converted: that day chosen in
# the calendar (which has the keyboard) by the arrow keys and double-clicked for its Day
# View, a click on its first line, then Alt+C, C. The demo shop books estimates on working
# days only: the day worked on is today, or the next working day at a weekend.
work_day=$(date +%F)
while [ "$(date -d "$work_day" +%u)" -gt 5 ]; do work_day=$(date -d "$work_day + 1 day" +%F); done
days_on=$((($(date -u -d "$work_day" +%s) - $(date -u -d "$(date +%F)" +%s)) / 86400))
expect "$main_title" month_main ctrl+alt+t
expect "$sched_title" month_sched
sched_id=$(focused_window_of "$sched_title") || fail "XVSched lost the keyboard"
[ "$days_on" -eq 0 ] || xdotool key --clearmodifiers $(printf 'Right %.0s' $(seq 1 "$days_on"))
sleep 0.5
cell=$(selected_day_cell "$sched_id") || fail "the calendar shows no day selected"
xdotool mousemove --window "$sched_id" $cell click --repeat 2 --delay 100 1
sleep 1
xdotool mousemove --window "$sched_id" 150 266 click 1
sleep 0.5
orders_before=$(stat -c %s "$data/ZROPENWO.DAT")
files_before=$(cd "$data" && ls W*.pvn | sort)
expect "$sched_title" month_sched_day alt+c
menu_key c
expect "Convert to WO" month_convert y
expect "Convert to WO - Vehicle Information" month_convert_vehicle F10
# What follows the vehicle: the parts to order, when any; the new number; the question
# whether the estimate is now complete (or the word that it stays as it is). Each is
# answered as it comes, until the order is written and the scheduler's window has kept the
# keyboard for two looks in a row: a loaded machine may be slow to show the next one.
settled=0
for _ in $(seq 1 240); do
  sleep 0.5
  active=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
  case "$active" in
    "Convert - Inventory Status") settled=0; xdotool key --clearmodifiers Return ;;
    "XVSched") settled=0
               import -window "$(xdotool getactivewindow)" "$pictures/month_converted.png"
               xdotool key --clearmodifiers Return ;;
    "Convert to WO") settled=0; xdotool key --clearmodifiers y ;;
    XVSched:*)
      if [ "$(stat -c %s "$data/ZROPENWO.DAT")" -gt "$orders_before" ]; then
        settled=$((settled + 1))
        [ "$settled" -ge 2 ] && break
      fi ;;
    *) settled=0 ;;
  esac
done
focused_window_of "$sched_title" >/dev/null || fail "the conversion did not end in the scheduler's window"
[ "$(stat -c %s "$data/ZROPENWO.DAT")" -eq $((orders_before + 302)) ] || fail "the conversion added no open order"
new_file=$(comm -13 <(echo "$files_before") <(cd "$data" && ls W*.pvn | sort))
[ -n "$new_file" ] || fail "the conversion wrote no work file"
last=$(grep -a -m1 '^Lastname=' "$data/$new_file" | cut -d= -f2 | tr -d '\r' | tr '[:lower:]' '[:upper:]')
[ -n "$last" ] || fail "the converted order $new_file names no customer"

# The day's other estimate moved to next Tuesday by its date typed with slashes, key by key
# as a clerk types it: Alt+C, R, the date, Enter. Its copy is booked on that very day.
target=$(date -d 'next tuesday' +%-m/%-d/%Y)
target_day=$(($(date -u -d "$(date -d 'next tuesday' +%F)" +%s) / 86400 + 25569))
booked() { sqlite3 "$data/XVSched.mdb" "select count(*) from Estimates where SchedDate = $target_day"; }
booked_before=$(booked)
expect "$sched_title" month_sched_converted
xdotool mousemove --window "$sched_id" 150 351 click 1
sleep 0.5
expect "$sched_title" month_sched_other alt+c
menu_key r
expect "Reschedule" month_reschedule
xdotool type --delay 80 "$target"
expect "Reschedule" month_reschedule_typed Return
sleep 1
[ "$(booked)" -eq $((booked_before + 1)) ] ||
  fail "the estimate rescheduled to $target is not on that day ($booked_before there before, $(booked) after)"

# The converted order in the main program's list: found by its customer, opened and left.
expect "$sched_title" month_sched ctrl+alt+t
expect "$main_title" month_main alt+w
expect "Select Workorder" month_wolist_find
xdotool type --delay 50 "$last"
sleep 0.5
expect "Select Workorder" month_wolist_converted Return
expect "Add/Edit Workorder" month_converted_order Escape
expect "Select Workorder" month_wolist Escape

# XVTools from beside the main program, where its (hidden) Tools item looks for it, started
# without a directory: it takes the one the main program stored. Left by File Exit.
"${run_env[@]}" "$build/shell/XVTools" >"$work/tools.txt" 2>&1 &
tools_pid=$!
expect "Zelm Tools" month_tools alt+f
menu_key x
ended tools_pid XVTools
tools_log=$(grep -l "Quorlix Tools started." "$data"/XV*.LOG | head -1 || true)
[ -n "$tools_log" ] || fail "XVTools wrote no log on the shop"
whole_lines "$tools_log" "the log $tools_log"

# The scheduler's File Exit: its update file goes with it, Quorlix's stays.
expect "$main_title" month_main ctrl+alt+t
expect "$sched_title" month_sched alt+f
menu_key x
ended sched_pid XVSched
[ "$(update_files)" = "$main_files" ] || fail "after XVSched the update files are: $(update_files)"

# Quorlix's File Exit: the question, then the backup reminder's Skip (Esc).
expect "$main_title" month_main alt+x
expect "Exit Quorlix\\?" month_exit Return
# The first Return may only settle the dialog's default button, as in the day's live run.
sleep 1
if xdotool search --onlyvisible --name "^Exit Quorlix\\?\$" >/dev/null 2>&1; then
  expect "Exit Quorlix\\?" month_exit Return
fi
if id=$(focused_window_of "Quorlix"); then xdotool key --clearmodifiers Escape; fi
ended main_pid Quorlix
[ -z "$(update_files)" ] || fail "update files stayed behind: $(update_files)"
for log in "$data"/XV*.LOG; do whole_lines "$log" "the log $log"; done
echo "live month: Quorlix, XVSched and XVTools on one shop, Ctrl+Alt+T both ways, clean exits in $(($(date +%s) - started)) s"
