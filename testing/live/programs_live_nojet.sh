#!/usr/bin/env bash
# programs_live_nojet.sh BUILD_DIR: the real Quorlix, XVSched and XVTools on an X server
# (Xvfb) with the Jet library libmdb hidden (a broken libmdb.so.3 found first): each starts
# and shows its main window, for only the Jet reader links the library; Quorlix on a shop
# whose Quorlix.mdb is a Jet file tells that the reader lacks its library, leaves the file
# as it was and starts without it.
#
# Run under xvfb_run.sh (the CTest entry does); needs xdotool and ImageMagick's import.
set -euo pipefail
# shellcheck source=live_lib.sh
source "$(dirname "$0")/live_lib.sh"
failure_picture=programs-nojet-failure
program_outputs=(quorlix.txt xvsched.txt xvtools.txt)
live_start "$1" quorlix_pid xvsched_pid xvtools_pid

sample="$build/testdata/Monitor.mdb"
[ -f "$sample" ] || fail "no Jet sample at $sample"
mkdir -p "$work/hidden"
echo "not a library" >"$work/hidden/libmdb.so.3"
hidden=(env LD_LIBRARY_PATH="$work/hidden${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}")
# The loader refuses the reader (status 127), as it would the programs if they linked it.
reader_status=0
"${hidden[@]}" "$build/shell/quorlix-readjet" 2>/dev/null || reader_status=$?
[ "$reader_status" = 127 ] || fail "the reader was not refused with libmdb hidden (status $reader_status)"

new_demo_shop
mv "$data/Quorlix.mdb" "$work/Quorlix.mdb"
cp "$sample" "$data/Quorlix.mdb"
before=$(md5sum <"$data/Quorlix.mdb")

"${hidden[@]}" "${run_env[@]}" "$build/shell/Quorlix" "/D=$data" >"$work/quorlix.txt" 2>&1 &
quorlix_pid=$!
watched_pid=quorlix_pid
window_of "Database conversion" >/dev/null || fail "Quorlix told nothing of the conversion"
told=$(grep -ah "Quorlix.mdb could not be converted" "$data"/XV*.LOG | head -1 | tr -d '\r')
case "$told" in
  *"could not be started: a library it needs (libmdb, of mdbtools) is missing.") ;;
  *) fail "the missing library was not told: ${told:-no line in the log}" ;;
esac
keys_to "Database conversion" Return
window_of "Quorlix: .*" >/dev/null || fail "no main window of Quorlix"
[ "$(md5sum <"$data/Quorlix.mdb")" = "$before" ] || fail "Quorlix.mdb changed"
# The others on the shop's own database, which needs no conversion.
mv "$work/Quorlix.mdb" "$data/Quorlix.mdb"

"${hidden[@]}" "${run_env[@]}" "$build/shell/XVSched" "/D=$data" >"$work/xvsched.txt" 2>&1 &
xvsched_pid=$!
watched_pid=xvsched_pid
window_of "XVSched: .*" >/dev/null || fail "no main window of XVSched"

"${hidden[@]}" "${run_env[@]}" "$build/shell/XVTools" "/D=$data" >"$work/xvtools.txt" 2>&1 &
xvtools_pid=$!
watched_pid=xvtools_pid
window_of "Zelm Tools" >/dev/null || fail "no main window of XVTools"
echo "programs live without libmdb: the three started, the conversion told the missing library"
