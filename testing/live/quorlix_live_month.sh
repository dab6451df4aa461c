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
# Run under xvfb-run (the CTest entry does); needs openbox, xdotool, xwininfo, xprop and
# ImageMagick's import.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pictures="$build/gallery/live"
mkdir -p "$pictures" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
main_pid=""
sched_pid=""
tools_pid=""
wm_pid=""
cleanup() {
  for pid in "$tools_pid" "$sched_pid" "$main_pid" "$wm_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- windows (mapped or not):" >&2
  for w in $(xdotool search --name . 2>/dev/null); do
    state=$(xwininfo -id "$w" 2>/dev/null | awk '/Map State:/ {print $3}')
    echo "  $w $state $(xdotool getwindowname "$w")" >&2
  done
  echo "--- the keyboard is with: $(xdotool getactivewindow getwindowname 2>/dev/null)" >&2
  import -window root "$pictures/month_failure.png" 2>/dev/null || true
  echo "--- program output:" >&2
  cat "$work/main.txt" "$work/sched.txt" "$work/tools.txt" >&2 || true
  exit 1
}

openbox --sm-disable >"$work/openbox.txt" 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# The window whose whole title matches, once it is mapped and has the keyboard (up to 30
# seconds); nothing when it never does.
window_of() {
  local title=$1 w
  for _ in $(seq 1 300); do
    for w in $(xdotool search --name "^${title}\$" 2>/dev/null); do
      if viewable "$w" && [ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ]; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Waits for the window to have the keyboard, saves its picture, then types the keys (to
# whatever has the keyboard, as a clerk's typing does).
expect() {
  local title=$1 name=$2 id; shift 2
  id=$(window_of "$title") || fail "window \"$title\" not shown with the keyboard"
  sleep 0.3 # let it paint
  import -window "$id" "$pictures/$name.png"
  [ $# -gt 0 ] && xdotool key --clearmodifiers "$@"
  return 0
}

# A key to the menu just opened.
menu_key() {
  sleep 0.5
  xdotool key --clearmodifiers "$@"
}

# Waits up to 30 seconds for the process to end; its status, or a failure.
ended() {
  local pid=$1 what=$2 status=0
  for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && fail "$what did not end after File Exit"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$what ended with status $status"
}

whole_lines() {
  [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = '\n' ] || fail "the log $1 ends in the middle of a line"
}

update_files() { (cd "$data" && ls AU*.\$\$\$ 2>/dev/null | sort) || true; }

[ -x "$build/shell/XVTools" ] || fail "XVTools is not beside Quorlix in $build/shell"
data="$work/data"
"$build/shell/newdatadir" --demo "$data" >/dev/null
run_env=(env XDG_RUNTIME_DIR="$work/runtime" QUORLIX_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
         ASAN_OPTIONS=detect_leaks=0)
started=$(date +%s)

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

# In the scheduler the day's first estimate is converted: Day View (after the calendar's
# thirteen command buttons in the tab order), a click on its first line, then Alt+C, C.
expect "$main_title" month_main ctrl+alt+t
expect "$sched_title" month_sched $(printf 'Tab %.0s' $(seq 1 14)) space
sched_id=$(window_of "$sched_title") || fail "XVSched lost the keyboard"
sleep 0.5
xdotool mousemove --window "$sched_id" 150 266 click 1
sleep 0.5
orders_before=$(stat -c %s "$data/ZROPENWO.DAT")
files_before=$(cd "$data" && ls W*.pvn | sort)
expect "$sched_title" month_sched_day alt+c
menu_key c
expect "Convert to WO" month_convert y
expect "Convert to WO - Vehicle Information" month_convert_vehicle F10
# What follows the vehicle: the parts to order, when any; the new number; the question
# whether the estimate is now complete (or the word that it stays as it is).
for _ in $(seq 1 6); do
  sleep 1
  active=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
  case "$active" in
    "Convert - Inventory Status") xdotool key --clearmodifiers Return ;;
    "XVSched") import -window "$(xdotool getactivewindow)" "$pictures/month_converted.png"
               xdotool key --clearmodifiers Return ;;
    "Convert to WO") xdotool key --clearmodifiers y ;;
    XVSched:*) break ;;
  esac
done
window_of "$sched_title" >/dev/null || fail "the conversion did not end in the scheduler's window"
[ "$(stat -c %s "$data/ZROPENWO.DAT")" -eq $((orders_before + 302)) ] || fail "the conversion added no open order"
new_file=$(comm -13 <(echo "$files_before") <(cd "$data" && ls W*.pvn | sort))
[ -n "$new_file" ] || fail "the conversion wrote no work file"
last=$(grep -a -m1 '^Lastname=' "$data/$new_file" | cut -d= -f2 | tr -d '\r' | tr '[:lower:]' '[:upper:]')
[ -n "$last" ] || fail "the converted order $new_file names no customer"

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
ended "$tools_pid" XVTools
tools_pid=""
tools_log=$(grep -l "Quorlix Tools started." "$data"/XV*.LOG | head -1 || true)
[ -n "$tools_log" ] || fail "XVTools wrote no log on the shop"
whole_lines "$tools_log"

# The scheduler's File Exit: its update file goes with it, Quorlix's stays.
expect "$main_title" month_main ctrl+alt+t
expect "$sched_title" month_sched alt+f
menu_key x
ended "$sched_pid" XVSched
sched_pid=""
[ "$(update_files)" = "$main_files" ] || fail "after XVSched the update files are: $(update_files)"

# Quorlix's File Exit: the question, then the backup reminder's Skip (Esc).
expect "$main_title" month_main alt+x
expect "Exit Quorlix\\?" month_exit Return
# The first Return may only settle the dialog's default button, as in the day's live run.
sleep 1
if xdotool search --onlyvisible --name "^Exit Quorlix\\?\$" >/dev/null 2>&1; then
  expect "Exit Quorlix\\?" month_exit Return
fi
if id=$(window_of "Quorlix"); then xdotool key --clearmodifiers Escape; fi
ended "$main_pid" Quorlix
main_pid=""
[ -z "$(update_files)" ] || fail "update files stayed behind: $(update_files)"
for log in "$data"/XV*.LOG; do whole_lines "$log"; done
echo "live month: Quorlix, XVSched and XVTools on one shop, Ctrl+Alt+T both ways, clean exits in $(($(date +%s) - started)) s"
