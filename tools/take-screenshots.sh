#!/usr/bin/env bash
# Takes the gallery's pictures (docs/screenshots) off screen over the automation driver: every
# environment of the career, and each game type, a few seconds into a level with the car driving.
# Rerun it whenever the look changes; docs/gallery.md shows the pictures.
#
#   tools/take-screenshots.sh [--binary PATH] [--out DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/src/app/stuntgame"
out="$root/docs/screenshots"
while (($#)); do
    case "$1" in
    --binary) binary=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: $0 [--binary PATH] [--out DIR]" >&2; exit 2 ;;
    esac
done
[[ -x "$binary" ]] || { echo "take-screenshots: no game binary at $binary" >&2; exit 2; }
mkdir -p "$out"

# name type sub-mode level seconds-before-the-throttle seconds-of-driving steer
shots="career-sunny 0 0 4 16 2 0
career-mountain 0 1 7 16 2 0
career-city 0 2 12 16 2 0
career-night 0 3 20 16 2 0
free-drive-city 1 0 0 4 6 0
race 2 4 2 8 4 0
race-night 2 7 5 8 4 0
mega-ramp 3 8 3 16 3 0
mega-ramp-mountain 3 9 10 16 3 0
gt-stunt 4 12 1 16 2 0
gt-stunt-city 4 14 8 16 2 0
parking 5 16 4 4 3 0
heroes 6 17 0 6 0 0
monster-truck 7 18 3 4 5 0
monster-truck-night 7 21 9 4 5 0"

work=$(mktemp -d /tmp/take-screenshots.XXXXXX)
trap 'rm -rf "$work"' EXIT
while read -r name type submode level wait drive steer; do
    printf '%s\n' \
        "{\"op\":\"play\",\"type\":$type,\"submode\":$submode,\"level\":$level,\"vehicle\":${VEHICLE:-0}}" \
        "{\"op\":\"step\",\"seconds\":$wait}" \
        "{\"op\":\"input\",\"control\":\"throttle\",\"value\":1}" \
        "{\"op\":\"input\",\"control\":\"steer\",\"value\":$steer}" \
        "{\"op\":\"step\",\"seconds\":$drive}" \
        "{\"op\":\"screenshot\",\"file\":\"$out/$name.png\"}" >"$work/$name.jsonl"
    "$binary" --headless --log-level error --data-dir "$work/data-$name" --script "$work/$name.jsonl" >/dev/null
    echo "take-screenshots: $out/$name.png"
done <<<"$shots"
