#!/usr/bin/env bash
# Lumette on a desktop, measured from the outside: the time from starting the program to its
# mapped window beside that of an empty Qt window, the processor time it takes per second while
# it shows the picture, and its memory; beside it, in the same run and on the same display, the
# processor time of gifview (a plain X viewer) animating the same picture. Runs each day given
# (default: four animated days and the still one) on a private Xvfb, with the date set by
# faketime.
#
# Usage: bench/lumette_desktop.sh [build folder] [YYYY-MM-DD ...]
# Figures: start-up is the median of 11 starts of each program, taken in turn, both under
# faketime, timed by build/bench/time_to_map (from the fork to the X server's MapNotify);
# processor time is the time the kernel counts for all of the process's threads
# (/proc/PID/task/*/schedstat, in nanoseconds) over 20 s after a 2 s settling time, the median
# of 3 such runs taken in turn with gifview's, and the X server's beside each; memory is
# lumette's resident set then, and its peak. Pin the whole script to one core with taskset to
# compare like with like.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
days=("$@")
[ ${#days[@]} -gt 0 ] || days=(2025-12-05 2025-12-20 2025-12-01 2025-12-03 2025-11-30)
lumette=$build/app/lumette
for program in "$lumette" "$build/bench/time_to_map" "$build/bench/empty_qt_window"; do
  [ -x "$program" ] || { echo "no $program: build it first (cmake --build)" >&2; exit 1; }
done
program=

folder=$(mktemp -d)
xvfb=
program=
viewer=
cleanup() {
  [ -z "$program" ] || kill -- "-$program" 2>/dev/null || true
  [ -z "$viewer" ] || kill "$viewer" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT
trap "exit 1" INT TERM

# A display of our own: Xvfb picks a free number and writes it to descriptor 3.
set -m # each background job gets a process group of its own: faketime and its child go together
# -noreset: without it the server resets whenever its last client goes, and a program that
# connects just then fails to open the display.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do grep -q . "$folder/display" 2>/dev/null && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$folder/display")" XDG_RUNTIME_DIR=$folder QT_QPA_PLATFORM=xcb
chmod 700 "$folder"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Nanoseconds on a processor of all the threads of process $1 (the clock ticks of
# /proc/PID/stat count in hundredths, too coarse for a viewer's second).
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%d", t }'; }
measure=20 # seconds
# Processor milliseconds per second between two counts taken $measure seconds apart.
per_second() {
  awk -v a="$1" -v b="$2" -v s="$measure" 'BEGIN { printf "%.2f", (b - a) / 1e6 / s }'
}

# Starts lumette on the day; sets program (faketime's process group) and pid (lumette itself).
# Only the date is faked: waits on a faked monotonic clock would never end.
# A start that fails (see time_to_map) is made again.
start() {
  for _ in 1 2 3 4 5; do
    FAKETIME_DONT_FAKE_MONOTONIC=1 faketime "$1 10:00:00" "$lumette" >>"$folder/lumette.log" 2>&1 &
    program=$!
    pid=
    for _ in $(seq 200); do
      pid=$(pgrep -P "$program" || true)
      [ -n "$pid" ] && return
      kill -0 "$program" 2>/dev/null || break
      sleep 0.01
    done
    stop
  done
  echo "lumette does not start on $1: see $folder/lumette.log" >&2
  exit 1
}
stop() {
  kill -- "-$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=
}

# Prints the milliseconds from the start of the program, run on the day, to its mapped window.
# A start that fails is made again: faketime refuses to start where a faketime killed earlier
# left a semaphore of the same process number behind.
time_to_map() {
  for _ in 1 2 3 4 5; do
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$build/bench/time_to_map" faketime "$1 10:00:00" "${@:2}" \
      2>>"$folder/lumette.log" && return
  done
  echo "no window from ${*:2} on $1: see $folder/lumette.log" >&2
  return 1
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# The day's picture, as the calendar picks it.
picture_of() {
  local month=${1:5:2} day=$((10#${1:8:2}))
  if [ "$month" != 12 ]; then echo Bild32; return; fi
  case $day in
    4) echo Bild8 ;; 8) echo Bild4 ;; 11) echo Bild15 ;; 15) echo Bild11 ;; *) echo "Bild$day" ;;
  esac
}

# Sets cpu and server to the processor milliseconds per second that process $1 and the X
# server took over $measure seconds.
measure_cpu() {
  local own0 own1 server0 server1
  own0=$(cpu_ns "$1") server0=$(cpu_ns "$xvfb")
  sleep "$measure"
  own1=$(cpu_ns "$1") server1=$(cpu_ns "$xvfb")
  cpu=$(per_second "$own0" "$own1") server=$(per_second "$server0" "$server1")
}

printf '%-12s %8s %13s %13s %16s %14s %8s %9s %16s %14s\n' day picture "mapped ms" \
  "empty Qt ms" "lumette CPU ms/s" "Xvfb CPU ms/s" "RSS MiB" "peak MiB" "gifview CPU ms/s" \
  "Xvfb CPU ms/s"
for day in "${days[@]}"; do
  ours=() empty=()
  for _ in $(seq 11); do
    ours+=("$(time_to_map "$day" "$lumette")")
    empty+=("$(time_to_map "$day" "$build/bench/empty_qt_window")")
  done
  startup=$(printf '%s\n' "${ours[@]}" | median)
  baseline=$(printf '%s\n' "${empty[@]}" | median)

  ours=() ourServer=() theirs=() theirServer=()
  for _ in 1 2 3; do
    start "$day"
    timeout 20 xdotool search --sync --onlyvisible --name '^Lumette$' >/dev/null
    sleep 2
    measure_cpu "$pid"
    ours+=("$cpu") ourServer+=("$server")
    rss=$(awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    peak=$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    stop

    gifview -a +e --name lumette-peer "app/pictures/$(picture_of "$day").gif" &
    viewer=$!
    sleep 2
    measure_cpu "$viewer"
    theirs+=("$cpu") theirServer+=("$server")
    kill "$viewer" 2>/dev/null || true
    wait "$viewer" 2>/dev/null || true
    viewer=
  done
  printf '%-12s %8s %13s %13s %16s %14s %8s %9s %16s %14s\n' "$day" "$(picture_of "$day")" \
    "$startup" "$baseline" "$(printf '%s\n' "${ours[@]}" | median)" "$(printf '%s\n' "${ourServer[@]}" | median)" \
    "$rss" "$peak" "$(printf '%s\n' "${theirs[@]}" | median)" \
    "$(printf '%s\n' "${theirServer[@]}" | median)"
done
