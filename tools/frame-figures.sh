#!/usr/bin/env bash
# Measures the frame rate of the game in a window, one level of each game type at each graphics
# quality: N frames (default 600) from the level's start, paced as the game paces itself (fps)
# and unpaced (ms of work per frame, the time the frame took before waiting for its slot).
# Without a display it opens one with xvfb-run. Prints one line per run with the load average.
#
#   tools/frame-figures.sh [--binary PATH] [--frames N] [--quality "0 1 2"] [--types "0 1 ..."]
#
# Each line names the quality the game drew at: free drive picks its own (High on a machine with
# more than 3 GB of memory).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/src/app/stuntgame"
frames=600
qualities="0 1 2"
types="0 1 2 3 4 5 6 7"
while (($#)); do
    case "$1" in
    --binary) binary=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --quality) qualities=$2; shift 2 ;;
    --types) types=$2; shift 2 ;;
    *) echo "usage: $0 [--binary PATH] [--frames N] [--quality \"0 1 2\"] [--types \"0 ...\"]" >&2; exit 2 ;;
    esac
done
[[ -x "$binary" ]] || { echo "frame-figures: no game binary at $binary" >&2; exit 2; }

# The level each game type is measured on: type sub-mode level name.
levels="0 0 4 career
1 0 0 free-drive
2 4 2 race
3 8 3 mega-ramp
4 12 1 gt-stunt
5 16 4 parking
6 17 0 heroes
7 18 3 monster-truck"

work=$(mktemp -d /tmp/frame-figures.XXXXXX)
trap 'rm -rf "$work"' EXIT
names=(Low Medium High)

run() { if [[ -n "${DISPLAY:-}" ]]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi; }

for quality in $qualities; do
    # Progress of its own per quality, with no adverts and the quality stored as the settings
    # panel stores it, before every run: free drive stores a quality of its own (High on a
    # machine with more than 3 GB of memory), which would carry into the runs after it.
    data="$work/data-$quality"
    while read -r type submode level name; do
        [[ " $types " == *" $type "* ]] || continue
        printf '%s\n' '{"op":"store.set","key":"QualityLevel","type":"int","value":'"$quality"'}' \
            '{"op":"store.set","key":"FirstTime","type":"int","value":1}' |
            "$binary" --headless --automation --log-level error --data-dir "$data" >/dev/null
        line=$(run "$binary" --data-dir "$data" --remote Ads_Status=false --play "$type:$submode:$level" \
            --frames "$frames" 2>&1 | grep 'windowed run:' || true)
        load=$(cut -d' ' -f1-3 /proc/loadavg)
        drawn=$(sed -n 's/.* frames at \([A-Za-z]*\) quality.*/\1/p' <<<"$line")
        paced=$(sed -n 's/.*(\([0-9.]*\) fps paced).*/\1/p' <<<"$line")
        work_ms=$(sed -n 's/.*; \([0-9.]*\) ms of work per frame.*/\1/p' <<<"$line")
        # The quality the game drew at (free drive picks its own).
        printf '%-14s %-6s %6s fps paced %7s ms unpaced   load %s\n' "$name" "${drawn:-${names[$quality]}}" \
            "${paced:-?}" "${work_ms:-?}" "$load"
    done <<<"$levels"
done
