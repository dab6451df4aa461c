#!/usr/bin/env bash
# quorlix_live_jet.sh BUILD_DIR: the real Quorlix on an X server (Xvfb), on a demo shop whose
# Quorlix.mdb is the Jet sample damaged so that its reading runs away eating memory
# (testing/DamagedJet.h): the notice "Converting the database..." shows while the reading
# runs, the file is refused (the conversion message) by the limits its size gives, the
# main window follows, and Quorlix.mdb is left as it was. Prints how long each step took.
#
# Run under xvfb_run.sh (the CTest entry does); needs xdotool, xwininfo, ImageMagick's import and
# map_watch (built beside the tests).
set -euo pipefail
# shellcheck source=live_lib.sh
source "$(dirname "$0")/live_lib.sh"
failure_picture=quorlix-jet-failure
program_outputs=(output.txt)
live_start "$1" program_pid watch_pid
watched_pid=program_pid

sample="$build/testdata/Monitor.mdb"
[ -f "$sample" ] || fail "no Jet sample at $sample"
new_demo_shop
rm -f "$data"/[Qq][Uu][Oo][Rr][Ll][Ii][Xx].[Mm][Dd][Bb]
cp "$sample" "$data/Quorlix.mdb"
# A property record's length made 0: the reader reads it again and again, keeping each copy.
printf '\0' | dd of="$data/Quorlix.mdb" bs=1 seek=108712 conv=notrunc status=none
before=$(md5sum <"$data/Quorlix.mdb")

now() { date +%s%N; }
ms_since() { echo $((($(now) - $1) / 1000000)); }
# The notice may go again before a look could find it: a watcher told of every window mapped,
# ready before the program starts, says whether it showed.
notice="Converting the database..."
"$build/testing/map_watch" "$notice" >"$work/mapped.txt" 2>&1 &
watch_pid=$!
for _ in $(seq 1 300); do grep -qx watching "$work/mapped.txt" && break; sleep 0.1; done
grep -qx watching "$work/mapped.txt" || fail "the window watcher did not start"
notice_mapped() { grep -q '^mapped ' "$work/mapped.txt"; }

started=$(now)
"${run_env[@]}" "$build/shell/Quorlix" "/D=$data" >"$work/output.txt" 2>&1 &
program_pid=$!

for _ in $(seq 1 300); do notice_mapped && break; watched_ended && break; sleep 0.1; done
notice_mapped || fail "no notice while the database is converted"
notice_ms=$(ms_since "$started")
# Its picture, if it is still there once painted.
id=$(xdotool search --onlyvisible --name "^${notice}\$" 2>/dev/null | head -1 || true)
if [ -n "$id" ]; then
  paint_wait
  import -window "$id" "$pictures/quorlix-frmConverting.png" 2>/dev/null || ! viewable "$id" ||
    fail "the notice could not be pictured"
fi
window_wait=20
window_of "Database conversion" >/dev/null || fail "no message after the conversion"
xdotool search --onlyvisible --name "^${notice}\$" >/dev/null 2>&1 &&
  fail "the notice stayed after the conversion"
# The notice went with the reading. Its time shown is the watcher's, told as the server
# maps and unmaps it; on a loaded machine it runs past the limit by what the program's own
# steps after it take there.
for _ in $(seq 1 300); do grep -q '^gone ' "$work/mapped.txt" && break; sleep 0.1; done
grep -q '^gone ' "$work/mapped.txt" || fail "the watcher saw the notice mapped but never gone"
refused_ms=$(($(awk '/^gone / {print $3; exit}' "$work/mapped.txt") - $(awk '/^mapped / {print $3; exit}' "$work/mapped.txt")))
# The reading was ended by a limit for a file of this size: 10 seconds, or the memory.
refusal=$(grep -ah "Quorlix.mdb could not be converted" "$data"/XV*.LOG | head -1 | tr -d '\r')
case "$refusal" in
  *"the reading did not finish within 10 seconds." | *"needs more memory than the conversion may use.") ;;
  *) fail "the reading was not ended by its limits: ${refusal:-no refusal in the log}" ;;
esac
keys_to "Database conversion" Return
window_wait=30
window_of "Quorlix: .*" >/dev/null || fail "no main window after the refusal"
[ "$(md5sum <"$data/Quorlix.mdb")" = "$before" ] || fail "Quorlix.mdb changed"
[ ! -e "$data/Quorlix.mdb.jet" ] || fail "a copy of the original was kept for a failed conversion"
echo "quorlix live jet: notice ${notice_ms} ms after the start, shown ${refused_ms} ms, main window shown; ${refusal#* * }"
