#!/usr/bin/env bash
# xvtools_live.sh BUILD_DIR: the real XVTools on an X server (Xvfb), started from the folder
# where the main program's Tools command looks for it (beside Quorlix), driven by the
# keyboard through xdotool: the main window, the inventory tag viewer on the demo shop, the
# settings window, then File Exit. Each window is saved as a picture under
# BUILD_DIR/gallery/live/. Checks a clean exit: status 0, the data directory stored from
# "/D=", and the log closed after its start line.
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
  import -window root "$pictures/xvtools-failure.png" 2>/dev/null || true
  echo "--- program output:" >&2
  cat "$work/output.txt" >&2 || true
  exit 1
}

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

keys_to() {
  local title=$1; shift
  local id
  id=$(window_of "$title") || fail "no window \"$title\""
  sleep 1
  xdotool windowfocus --sync "$id"
  sleep 0.3
  xdotool key --clearmodifiers "$@"
}

# A key to the menu just opened: focusing the main window again would close it.
menu_key() {
  sleep 1
  xdotool key --clearmodifiers "$@"
}
picture_of() {
  local title=$1 name=$2 id
  id=$(window_of "$title") || fail "no window \"$title\" to picture"
  sleep 0.5
  import -window "$id" "$pictures/$name.png"
}

# Where Quorlix's Tools command finds it: beside the main program.
[ -x "$build/shell/Quorlix" ] || fail "no Quorlix in $build/shell"
[ -x "$build/shell/XVTools" ] || fail "XVTools is not beside Quorlix in $build/shell"

data="$work/data"
"$build/shell/newdatadir" --demo "$data" >/dev/null

XDG_RUNTIME_DIR="$work/runtime" QUORLIX_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
  "$build/shell/XVTools" "/D=$data" >"$work/output.txt" 2>&1 &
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
for _ in $(seq 1 150); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after File Exit"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
head -1 "$log" | grep -q "Quorlix Tools started." || fail "the log does not start with the start line"
[ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || fail "the log ends in the middle of a line"
echo "xvtools live: started beside Quorlix, viewer and settings shown, clean exit"
