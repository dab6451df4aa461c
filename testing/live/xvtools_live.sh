#!/usr/bin/env bash
# xvtools_live.sh BUILD_DIR: the real XVTools on an X server (Xvfb), started from the folder
# where the main program's Tools command looks for it (beside Quorlix), driven by the
# keyboard through xdotool: the main window, the inventory tag viewer on the demo shop, the
# settings window, then File Exit. Each window is saved as a picture under
# BUILD_DIR/gallery/live/. Checks a clean exit: status 0, the data directory stored from
# "/D=", and the log closed after its start line.
#
# Run under xvfb_run.sh (the CTest entry does); needs xdotool and ImageMagick's import.
set -euo pipefail
# shellcheck source=live_lib.sh
source "$(dirname "$0")/live_lib.sh"
failure_picture=xvtools-failure
program_outputs=(output.txt)
live_start "$1" program_pid
watched_pid=program_pid

# Where Quorlix's Tools command finds it: beside the main program.
[ -x "$build/shell/Quorlix" ] || fail "no Quorlix in $build/shell"
[ -x "$build/shell/XVTools" ] || fail "XVTools is not beside Quorlix in $build/shell"

new_demo_shop
"${run_env[@]}" "$build/shell/XVTools" "/D=$data" >"$work/output.txt" 2>&1 &
program_pid=$!

picture_of "Zelm Tools" xvtools-frmMain
grep -q "DataDir=$data/" "$work/config/Quorlix/settings.ini" || fail "DataDir was not stored from /D="
log=$(ls "$data"/XV*.LOG 2>/dev/null | head -1 || true)
[ -n "$log" ] || fail "no log while the program runs"

# View > View Inventory Tag: the demo shop's parts.
keys_to "Zelm Tools" alt+v
menu_key i
picture_of "View ZRINVTAG.DAT" xvtools-frmViewInvTag
# Modify > Settings, closed again with Esc (nothing edited).
keys_to "Zelm Tools" alt+m
# Its one item (no mnemonic) takes Return once the arrow has put the menu's focus on it.
menu_key Down
menu_key Return
picture_of "Modify Settings" xvtools-frmModSettings
keys_to "Modify Settings" Escape

# File Exit ends the program, the viewer still open or not.
keys_to "Zelm Tools" alt+f
menu_key x
ended program_pid "the program"
head -1 "$log" | grep -q "Quorlix Tools started." || fail "the log does not start with the start line"
whole_lines "$log" "the log"
echo "xvtools live: started beside Quorlix, viewer and settings shown, clean exit"
