#!/usr/bin/env bash
# quorlix_live_counter.sh BUILD_DIR [ROUNDS]: the real Quorlix on an X server (Xvfb) with a
# window manager (openbox), driven by the keyboard as a clerk would, without ever giving a
# window the focus by hand. Walks three roads ROUNDS times each (20 unless given):
#   1. the work-order editor's stocked parts: the part list, Select, "Add Workorder Part";
#   2. a new purchase order from the purchase-order list;
#   3. the work-order list to the editor, at 8, 12 and 16 points in turn, and at 16 points
#      the Totals window and the part list from the editor.
# No window may show a cut figure (ui::CheckForm, which the program runs on each window it
# shows when QUORLIX_FORM_CHECK_LOG names a file).
# Every window on the way must be mapped, have the keyboard and stand on the screen with its
# title bar reachable; its picture is saved under BUILD_DIR/gallery/live/. Fails on the first
# window that is not.
#
# Run under xvfb_run.sh (the CTest entry does); needs openbox, xdotool, xwininfo, xprop and
# ImageMagick's import.
set -euo pipefail
# shellcheck source=live_lib.sh
source "$(dirname "$0")/live_lib.sh"
failure_picture=counter_failure
program_outputs=(output.txt)
live_start "$1" program_pid wm_pid
rounds=${2:-20}
window_wait=15
watched_pid=program_pid
window_check=on_screen

read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')

start_window_manager

# The frame (title bar and borders included) inside the screen; a window larger than the
# screen at least keeps its title bar and left edge on it.
# The window's frame within the screen, as "left top right bottom".
frame_of() {
  local id=$1 x y w h l r t b
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {print "x=" $4} /Absolute upper-left Y:/ {print "y=" $4}
                                   /^  Width:/ {print "w=" $2} /^  Height:/ {print "h=" $2}')"
  read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# Whether a frame lies on the screen; else says why on standard output.
frame_fits() {
  local left=$1 top=$2 right=$3 bottom=$4
  if [ "$top" -lt 0 ] || [ "$left" -lt 0 ]; then echo "has its frame at $left,$top, off the screen's edge"; return 1; fi
  if [ $((right - left)) -le "$screen_w" ] && [ "$right" -gt "$screen_w" ]; then
    echo "reaches past the screen's right edge ($right > $screen_w)"; return 1
  fi
  if [ $((bottom - top)) -le "$screen_h" ] && [ "$bottom" -gt "$screen_h" ]; then
    echo "reaches past the screen's lower edge ($bottom > $screen_h)"; return 1
  fi
  if [ "$top" -ge "$screen_h" ] || [ "$left" -ge "$screen_w" ]; then echo "opened beyond the screen"; return 1; fi
  return 0
}

# A window just mapped may still be on its way to its place while the window manager
# frames it: the frame is judged once it has held still for a moment.
on_screen() {
  local id=$1 title=$2 frame="" last="" why
  for _ in $(seq 1 10); do
    frame=$(frame_of "$id")
    [ "$frame" = "$last" ] && break
    last=$frame
    sleep 0.2
  done
  # shellcheck disable=SC2086
  why=$(frame_fits $frame) || fail "\"$title\" $why"
}

new_demo_shop
form_checks="$work/form-checks.txt"
: >"$form_checks"
"${run_env[@]}" QUORLIX_FORM_CHECK_LOG="$form_checks" "$build/shell/Quorlix" "/D=$data" >"$work/output.txt" 2>&1 &
program_pid=$!
main_title="Quorlix: .*"
started=$(date +%s)

# Road 1: the first open order in the editor; F5 is its stocked parts, Enter searches, Home
# and Down the first part (one in stock; the list's first line is the tag file's
# "000-000-000 --NOT A PART--"), F10 Select, then the dialog's Esc and the part list's Esc,
# round after round.
expect "$main_title" live_main alt+w
expect "Select Workorder" live_wolist Return
expect "Add/Edit Workorder" live_woedit
for round in $(seq 1 "$rounds"); do
  xdotool key --clearmodifiers F5
  expect "Add part to workorder" live_partlist Return Home Down F10
  expect "Add Workorder Part" live_wopart Escape
  expect "Add part to workorder" live_partlist Escape
  expect "Add/Edit Workorder" live_woedit
done
xdotool key --clearmodifiers Escape
expect "Select Workorder" live_wolist Escape
echo "road 1: $rounds rounds of the part list and Add Workorder Part"

# Road 2: P&Os, then Ins for a new order, Enter on the first vendor, its totals 0 and F10,
# Esc out of the editor and the list.
for round in $(seq 1 "$rounds"); do
  expect "$main_title" live_main alt+o
  expect "Select Purchase Order" live_polist Insert
  expect "Vendors" live_povendor Return
  expect "Purchase Order Totals" live_pototals Tab Tab Tab 0 Tab 0 Tab 0 F10
  expect "Add/Edit Purchase Order" live_poedit Escape
  expect "Select Purchase Order" live_polist Escape
done
echo "road 2: $rounds rounds of a new purchase order"

# Road 3: Fo&nt 1, 3 and 5 in turn, then the work-order list and its first order.
sizes=(1 3 5)
for round in $(seq 1 "$rounds"); do
  font=${sizes[$(((round - 1) % 3))]}
  expect "$main_title" live_main alt+n "$font"
  expect "$main_title" live_main alt+w
  expect "Select Workorder" "live_wolist_font$font" Return
  if [ "$round" = 3 ]; then
    # At 16 points (once) the Totals window and the part picker too: Ctrl+F10 and F5.
    expect "Add/Edit Workorder" "live_woedit_font$font" ctrl+F10
    expect "Workorder Totals" "live_wototals_font$font" Escape
    expect "Add/Edit Workorder" "live_woedit_font$font" F5
    expect "Add part to workorder" "live_partlist_font$font" Return
    expect "Add part to workorder" "live_partlist_font$font" Escape
  fi
  expect "Add/Edit Workorder" "live_woedit_font$font" Escape
  expect "Select Workorder" "live_wolist_font$font" Escape
done
echo "road 3: $rounds rounds of the work-order list and editor at 8, 12 and 16 points, Totals and the part list at 16"

# Every window the program showed was checked as it appeared: no figure may be cut.
if grep -F ': figure "' "$form_checks"; then fail "a figure is cut (above)"; fi

expect "$main_title" live_main
echo "live counter: every window mapped, focused and on the screen in $(($(date +%s) - started)) s"
