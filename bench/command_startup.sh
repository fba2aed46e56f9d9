#!/usr/bin/env bash
# The start-up of the gifimage command beside gifsicle's: the mean wall time of one start over
# 200 starts, for `info` on a tiny file and for `--help`, three rounds taken in turn, and a start
# of /bin/true for the cost of starting any program. Pin it to one core with taskset.
#
# Usage: bench/command_startup.sh [build folder] [GIF file]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
file=${2:-../shared/corpus/wuffs-testdata/pjw-thumbnail.gif}
command=$build/cli/gifimage
[ -x "$command" ] || { echo "no $command: build it first" >&2; exit 1; }

# Prints the mean milliseconds of one of 200 starts of the command, its output thrown away.
mean_start() {
  local began ended
  began=$(date +%s%N)
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 || true; done
  ended=$(date +%s%N)
  awk -v a="$began" -v b="$ended" 'BEGIN { printf "%.2f", (b - a) / 200 / 1e6 }'
}

printf '%-6s %12s %14s %12s %14s %10s\n' round "info ms" "gifsicle ms" "--help ms" \
  "gifsicle ms" "true ms"
for round in 1 2 3; do
  printf '%-6s %12s %14s %12s %14s %10s\n' "$round" "$(mean_start "$command" info "$file")" \
    "$(mean_start gifsicle --info "$file")" "$(mean_start "$command" --help)" \
    "$(mean_start gifsicle --help)" "$(mean_start /bin/true)"
done
