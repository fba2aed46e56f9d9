#!/bin/sh
# Bytes of `gifimage optimize -O3` against `gifsicle -O3`, file by file, with whether gifsicle's
# output shows the same animation as its input (`gifimage diff`). Lists every file where ours
# is larger, and the totals over the files where gifsicle's output shows the same animation.
#
# Run: bench/optimize_bytes_vs_gifsicle.sh build/cli/gifimage FILE...
set -u
gifimage=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ours_total=0
theirs_total=0
same_files=0
larger=0
for file in "$@"; do
    "$gifimage" optimize -O3 "$file" "$work/ours.gif" >/dev/null 2>&1 || continue
    gifsicle -O3 "$file" -o "$work/theirs.gif" 2>/dev/null || continue
    ours=$(stat -c %s "$work/ours.gif")
    theirs=$(stat -c %s "$work/theirs.gif")
    if "$gifimage" diff "$file" "$work/theirs.gif" >/dev/null 2>&1; then
        same=same
        same_files=$((same_files + 1))
        ours_total=$((ours_total + ours))
        theirs_total=$((theirs_total + theirs))
    else
        same=different
    fi
    if [ "$ours" -gt "$theirs" ]; then
        larger=$((larger + 1))
        echo "larger: $file ours $ours gifsicle $theirs (gifsicle's output: $same animation)"
    fi
done
echo "files where gifsicle shows the same animation: $same_files; bytes ours $ours_total gifsicle $theirs_total"
echo "files where ours is larger: $larger"
