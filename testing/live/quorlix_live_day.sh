#!/usr/bin/env bash
# quorlix_live_day.sh BUILD_DIR: the real Quorlix on an X server (Xvfb), driven by the
# keyboard through xdotool: start on a demo shop, open the work-order list and the first
# order, close both, exit through File Exit and the backup reminder. Each window is saved as a
# picture under BUILD_DIR/gallery/live/. Checks a clean exit: status 0, this copy's update
# file removed, the log's last line the one the shutdown writes.
#
# Run under xvfb_run.sh (the CTest entry does); needs xdotool and ImageMagick's import.
set -euo pipefail
# shellcheck source=live_lib.sh
source "$(dirname "$0")/live_lib.sh"
failure_picture=failure
program_outputs=(output.txt)
live_start "$1" program_pid
watched_pid=program_pid

new_demo_shop
"${run_env[@]}" "$build/shell/Quorlix" "/D=$data" >"$work/output.txt" 2>&1 &
program_pid=$!

main_title="Quorlix: .*"
picture_of "$main_title" frmMain
update_file=$(update_files | head -1)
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

ended program_pid "the program"

[ ! -e "$data/$update_file" ] || fail "the update file $update_file stayed behind"
# The shutdown closes the log last (closing the log writes no line of its own): the log
# ends on a whole line, the last one the run wrote.
log=$(ls "$data"/XV*.LOG | head -1)
whole_lines "$log" "the log"
last=$(tail -n 1 "$log" | tr -d '\r')
case "$last" in
  *"CloseFile: Closed file with pointer = "* | *"End of Main()."*) ;;
  *) fail "the log does not end with the run's last close: $last" ;;
esac
echo "live day: main window, work-order list and editor shown, clean exit"
