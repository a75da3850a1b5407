#!/bin/sh
# Photographs the game for the menu's cards: each game type and each environment as a player sees
# it a few seconds into a level, without the interface, into content/pictures (the menu's mode and
# environment cards and the level panels show them). Drawn off screen; no display needed.
#   tools/screenshots/take-menu-photos.sh [BUILD_DIR] [OUT_DIR]
set -eu
build=${1:-build}
out=${2:-content/pictures}
game="$build/src/app/stuntgame"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# name type submode level vehicle seconds-of-driving width height: the throttle is held once the
# opening shots and the start lights are over.
photo() {
    opening=22
    case $2 in 3 | 4) opening=28 ;; esac
    rm -rf "$data"/*
    printf '%s\n' \
        "{\"op\":\"play\",\"type\":$2,\"submode\":$3,\"level\":$4,\"vehicle\":$5}" \
        "{\"op\":\"step\",\"seconds\":$opening}" \
        '{"op":"input","control":"throttle","value":1}' \
        "{\"op\":\"step\",\"seconds\":$6}" \
        "{\"op\":\"screenshot\",\"file\":\"$out/photo_$1.png\",\"width\":$7,\"height\":$8,\"interface\":false}" |
        env -u DISPLAY -u WAYLAND_DISPLAY "$game" --automation --data-dir "$data" |
        grep '"ok":false' >&2 && exit 1
    return 0
}

photo mode_career 0 0 2 9 2 480 270
photo mode_free_drive 1 0 0 12 4 480 270
photo mode_race 2 4 0 2 3 480 270
photo mode_mega_ramp 3 8 0 1 2 480 270
photo mode_gt_stunt 4 12 0 15 2 480 270
photo mode_parking 5 16 0 6 1 480 270
photo mode_heroes 6 17 0 0 2 480 270
photo mode_monster_truck 7 18 0 34 2 480 270
photo environment_sunny 0 0 0 0 2 640 360
photo environment_mountain 0 1 4 3 2 640 360
photo environment_city 0 2 2 9 2 640 360
photo environment_night 0 3 1 1 2 640 360
echo "photos in $out"
