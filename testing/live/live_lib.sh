# live_lib.sh: what the live runs share, sourced by each of them after `set -euo pipefail`.
#
# A run sets, before live_start:
#   failure_picture   the name of the screen's picture saved under $pictures when it fails;
#   program_outputs   the programs' output files under $work, printed when it fails.
# and after sourcing, where its defaults do not fit:
#   window_wait       seconds a window is waited for (30);
#   watched_pid       the name of the variable holding the program whose end cuts a wait for
#                     its window short (none: the wait runs out);
#   keys_settle       seconds keys_to lets a window just found settle its focus (1);
#   keys_after        seconds keys_to waits after the keys (0: not at all);
#   menu_settle       seconds menu_key lets the menu just opened settle (1);
#   window_check      what expect does with the window before its picture, called with its id
#                     and title (paint_wait).
# LIVE_DEBUG=1 in the environment lists the visible windows after each keys_to.
#
# QUORLIX_LIVE_DAY=YYYY-MM-DD in the environment runs the whole run (the script, the programs and
# every tool it calls) on that day: the clock moved by whole days through libfaketime, the
# time of day kept, so that every process agrees on the day.
#
# The runs set what this reads and read what it sets:
# shellcheck shell=bash disable=SC2034,SC2154

if [ -n "${QUORLIX_LIVE_DAY:-}" ] && [ -z "${FAKETIME:-}" ]; then
  live_days=$((($(date -u -d "$QUORLIX_LIVE_DAY" +%s) - $(date -u -d "$(date +%F)" +%s)) / 86400))
  [ "$live_days" -ge 0 ] && live_days="+$live_days"
  live_faketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)
  [ -n "$live_faketime" ] || { echo "QUORLIX_LIVE_DAY needs libfaketime (scripts/install-deps)" >&2; exit 1; }
  # The library itself, not the faketime program: that one shares a lock between the
  # processes, which a child forked while another thread holds it waits for forever. A
  # whole-day offset needs nothing shared. The programs' timers keep the real pace; the
  # sanitizers' runtime comes after the preload.
  export LD_PRELOAD="$live_faketime${LD_PRELOAD:+:$LD_PRELOAD}" FAKETIME="${live_days}d"
  export FAKETIME_DONT_FAKE_MONOTONIC=1
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  exec "$0" "$@"
fi
live_asan=detect_leaks=0
[ -n "${FAKETIME:-}" ] && live_asan+=:verify_asan_link_order=0

window_wait=30
watched_pid=""
keys_settle=1
keys_after=0
menu_settle=1
window_check=paint_wait
with_window_manager=""

# live_start BUILD_DIR PID_VARIABLE...: the build folder, a work folder of its own (settings,
# runtime folder) removed at the end, and the programs whose pids the named variables hold
# (empty until they start) ended at exit, in that order.
live_start() {
  build=$(cd "$1" && pwd)
  shift
  live_pid_names=("$@")
  work=$(mktemp -d)
  pictures="$build/gallery/live"
  mkdir -p "$pictures" "$work/config" "$work/runtime"
  chmod 700 "$work/runtime"
  local name
  for name in "${live_pid_names[@]}"; do printf -v "$name" '%s' ""; done
  # Its own settings and its own runtime folder (where running copies find each other).
  run_env=(env XDG_RUNTIME_DIR="$work/runtime" QUORLIX_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
           ASAN_OPTIONS="$live_asan")
  trap live_cleanup EXIT
}

live_cleanup() {
  local name
  for name in "${live_pid_names[@]}"; do
    [ -n "${!name}" ] && kill "${!name}" 2>/dev/null
  done
  rm -rf "$work"
}

# The demo shop the run works on, in $data.
new_demo_shop() {
  data="$work/data"
  "$build/shell/newdatadir" --demo "$data" >/dev/null
}

# Under a window manager every window, mapped or not, and the one with the keyboard; without
# one the visible windows.
list_windows() {
  local w state
  if [ -n "$with_window_manager" ]; then
    for w in $(xdotool search --name . 2>/dev/null); do
      state=$(xwininfo -id "$w" 2>/dev/null | awk '/Map State:/ {print $3}')
      echo "  $w $state $(xdotool getwindowname "$w")" >&2
    done
    echo "--- the keyboard is with: $(xdotool getactivewindow getwindowname 2>/dev/null)" >&2
  else
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      echo "  $(xdotool getwindowname "$w")" >&2
    done
  fi
}

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$with_window_manager" ]; then
    echo "--- windows (mapped or not):" >&2
  else
    echo "--- windows:" >&2
  fi
  list_windows
  import -window root "$pictures/$failure_picture.png" 2>/dev/null || true
  echo "--- program output:" >&2
  cat "${program_outputs[@]/#/$work/}" >&2 || true
  exit 1
}

# openbox, waited for until it says it manages the screen or ends; a loaded machine may take
# long to start it. From here on windows are judged as the window manager shows them.
start_window_manager() {
  with_window_manager=1
  openbox --sm-disable >"$work/openbox.txt" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/openbox.txt" >&2 || true
  fail "openbox did not start"
}

# Whether the program the run watches has ended (never, when it watches none).
watched_ended() {
  [ -n "$watched_pid" ] || return 1
  ! kill -0 "${!watched_pid}" 2>/dev/null
}

# Without a window manager: the visible window whose whole title matches.
window_of() {
  local title=$1 id=""
  for _ in $(seq 1 $((window_wait * 5))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    watched_ended && return 1
    sleep 0.2
  done
  return 1
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Under a window manager: the window whose whole title matches, once it is mapped and has
# the keyboard. A window of that title that exists but stays unmapped, or that never gets
# the focus, says so on standard output.
focused_window_of() {
  local title=$1 id="" w
  for _ in $(seq 1 $((window_wait * 10))); do
    for w in $(xdotool search --name "^${title}\$" 2>/dev/null); do
      if viewable "$w" && [ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ]; then id=$w; break; fi
    done
    [ -n "$id" ] && { echo "$id"; return 0; }
    watched_ended && return 1
    sleep 0.1
  done
  for w in $(xdotool search --name "^${title}\$" 2>/dev/null); do
    viewable "$w" || { echo "not mapped, or another window came instead"; return 1; }
  done
  for w in $(xdotool search --name "^${title}\$" 2>/dev/null); do
    viewable "$w" && { echo "unfocused"; return 1; }
  done
  return 1
}

# Without a window manager nothing moves the focus to a newly shown window, so each step
# gives it the focus first, as the operator's click would.
keys_to() {
  local title=$1; shift
  local id
  id=$(window_of "$title") || fail "no window \"$title\""
  sleep "$keys_settle" # the window shown a moment ago is still settling its focus
  xdotool windowfocus --sync "$id"
  sleep 0.3
  xdotool key --clearmodifiers "$@"
  [ "$keys_after" = 0 ] || sleep "$keys_after"
  if [ -n "${LIVE_DEBUG:-}" ]; then
    sleep 1
    echo "after $title $*:" >&2
    list_windows
  fi
}

picture_of() {
  local title=$1 name=$2 id
  id=$(window_of "$title") || fail "no window \"$title\" to picture"
  sleep 0.5 # let the window paint
  import -window "$id" "$pictures/$name.png"
}

# A key to the menu just opened: focusing its window again would close it.
menu_key() {
  sleep "$menu_settle"
  xdotool key --clearmodifiers "$@"
}

paint_wait() { sleep 0.3; }

# Under a window manager: waits for the window to have the keyboard, checks it, saves its
# picture, then types the keys (to whatever has the keyboard, as a clerk's typing does).
expect() {
  local title=$1 name=$2 id; shift 2
  id=$(focused_window_of "$title") || fail "window \"$title\": ${id:-not shown}"
  "$window_check" "$id" "$title"
  import -window "$id" "$pictures/$name.png"
  [ $# -gt 0 ] && xdotool key --clearmodifiers "$@"
  return 0
}

# ended PID_VARIABLE WHAT: waits up to 30 seconds for the program to end after File Exit,
# then empties the variable; fails unless it ended with status 0.
ended() {
  local name=$1 what=$2 pid=${!1} status=0
  for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && fail "$what did not end after File Exit"
  wait "$pid" || status=$?
  printf -v "$name" '%s' ""
  [ "$status" -eq 0 ] || fail "$what ended with status $status"
}

# whole_lines LOG WHAT: fails unless the log ends on a whole line.
whole_lines() {
  [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = '\n' ] || fail "$2 ends in the middle of a line"
}

# The update files of the running copies, sorted.
update_files() { (cd "$data" && ls AU*.\$\$\$ 2>/dev/null | sort) || true; }
