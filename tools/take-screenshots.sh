#!/usr/bin/env bash
# Takes the gallery's pictures (docs/screenshots) off screen over the automation driver: every
# environment of the career, and each game type, a few seconds into a level with the car driving;
# the menu's panels, a won level's result panel and a lost level's fail panel. Rerun it whenever
# the look changes; docs/gallery.md shows the pictures. With --menu-photos it takes the menu's
# photographs of each game type and environment instead (content/pictures, without the
# interface), which the mode and environment cards and the level panels show, and of every garage
# car, which the car pictures of the menu and the result panels show.
#
#   tools/take-screenshots.sh [--binary PATH] [--out DIR] [--menu-photos]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/src/app/stuntgame"
out=""
photos=0
while (($#)); do
    case "$1" in
    --binary) binary=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --menu-photos) photos=1; shift ;;
    *) echo "usage: $0 [--binary PATH] [--out DIR] [--menu-photos]" >&2; exit 2 ;;
    esac
done
[[ -n "$out" ]] || out="$root/$( ((photos)) && echo content/pictures || echo docs/screenshots)"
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

# The menu's photographs: name type sub-mode level seconds-before-the-throttle seconds-of-driving
# steer, drawn at the size the cards crop them from.
photo_shots="mode_career 0 0 2 16 2 0
mode_free_drive 1 0 0 4 6 0
mode_race 2 4 2 8 4 0
mode_mega_ramp 3 8 3 16 3 0
mode_gt_stunt 4 12 1 16 2 0
mode_parking 5 16 4 4 3 0
mode_heroes 6 17 0 6 0 0
mode_monster_truck 7 18 3 4 5 0
environment_sunny 0 0 4 16 2 0
environment_mountain 0 1 7 16 2 0
environment_city 0 2 12 16 2 0
environment_night 0 3 20 16 2 0"

work=$(mktemp -d /tmp/take-screenshots.XXXXXX)
trap 'rm -rf "$work"' EXIT

# One run of the game over the automation driver with its own empty progress and no adverts (the
# app-open advert over the menu included); a refused request stops the tool.
automate() {
    local name=$1
    rm -rf "$work/data-$name"
    { echo '{"op":"remote.set","values":{"Ads_Status":false,"Appopen_Status":false}}'; cat; } |
        "$binary" --headless --automation --log-level error --data-dir "$work/data-$name" >"$work/$name.answers"
    if grep -q '"ok":false' "$work/$name.answers"; then
        echo "take-screenshots: $name: $(grep '"ok":false' "$work/$name.answers" | head -1)" >&2
        exit 1
    fi
}

# The heroes' run opens with an overview of the map that covers the screen: its skip button
# (shown after 4 s) hands over to the first character, as a player would press it.
skip_intro() {
    [[ $1 == 6 ]] && printf '%s ' '{"op":"step","seconds":4.5}' '{"op":"click","path":"/Canvas/CharacterSkip"}'
    return 0
}

if ((photos)); then
    while read -r name type submode level wait drive steer; do
        case $name in environment_*) size='"width":640,"height":360' ;; *) size='"width":480,"height":270' ;; esac
        printf '%s\n' \
            "{\"op\":\"play\",\"type\":$type,\"submode\":$submode,\"level\":$level,\"vehicle\":${VEHICLE:-0}}" \
            $(skip_intro "$type") \
            "{\"op\":\"step\",\"seconds\":$wait}" \
            "{\"op\":\"input\",\"control\":\"throttle\",\"value\":1}" \
            "{\"op\":\"input\",\"control\":\"steer\",\"value\":$steer}" \
            "{\"op\":\"step\",\"seconds\":$drive}" \
            "{\"op\":\"screenshot\",\"file\":\"$out/photo_$name.png\",$size,\"interface\":false}" |
            automate "$name"
        echo "take-screenshots: $out/photo_$name.png"
    done <<<"$photo_shots"
    # Every garage car a scene shows a photograph of (the main panel's car on show, the test-drive
    # card, the vehicle-prize pop-up), on the showroom stand.
    for car in $(grep -oh '"photo_car_[0-9]*"' "$root"/content/scenes/*.json | tr -dc '0-9\n' | sort -un); do
        {
            printf '%s\n' '{"op":"scene.load","name":"menu"}' '{"op":"step","seconds":2}' \
                '{"op":"click","path":"/Canvas/PrivacyPolicy/Box/Accept"}' \
                '{"op":"click","path":"/Canvas/MainPanel/PlayButton"}' '{"op":"step","seconds":3.5}'
            for ((n = 0; n < car; ++n)); do echo '{"op":"click","path":"/Canvas/Garage/Next"}'; done
            printf '%s\n' '{"op":"step","seconds":1.5}' \
                "{\"op\":\"screenshot\",\"file\":\"$out/photo_car_$car.png\",\"width\":480,\"height\":284,\"interface\":false}"
        } | automate "car_$car"
        echo "take-screenshots: $out/photo_car_$car.png"
    done
    exit 0
fi

while read -r name type submode level wait drive steer; do
    printf '%s\n' \
        "{\"op\":\"play\",\"type\":$type,\"submode\":$submode,\"level\":$level,\"vehicle\":${VEHICLE:-0}}" \
        $(skip_intro "$type") \
        "{\"op\":\"step\",\"seconds\":$wait}" \
        "{\"op\":\"input\",\"control\":\"throttle\",\"value\":1}" \
        "{\"op\":\"input\",\"control\":\"steer\",\"value\":$steer}" \
        "{\"op\":\"step\",\"seconds\":$drive}" \
        "{\"op\":\"screenshot\",\"file\":\"$out/$name.png\"}" >"$work/$name.jsonl"
    "$binary" --headless --log-level error --data-dir "$work/data-$name" --script "$work/$name.jsonl" >/dev/null
    echo "take-screenshots: $out/$name.png"
done <<<"$shots"

# The menu after the splash, then the mode, environment and level panels of the career.
printf '%s\n' \
    '{"op":"scene.load","name":"menu"}' '{"op":"step","seconds":2}' \
    '{"op":"click","path":"/Canvas/PrivacyPolicy/Box/Accept"}' '{"op":"step","seconds":2}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/menu.png\"}" \
    '{"op":"click","path":"/Canvas/MainPanel/PlayButton"}' '{"op":"step","seconds":3.5}' \
    '{"op":"click","path":"/Canvas/Garage/Continue"}' '{"op":"step","seconds":3.5}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/menu-modes.png\"}" \
    '{"op":"click","path":"/Canvas/ModePanel/Career"}' '{"op":"step","seconds":1}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/menu-environments.png\"}" \
    '{"op":"click","path":"/Canvas/EnvironmentPanel/Sunny"}' '{"op":"step","seconds":3.5}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/menu-levels.png\"}" | automate menu
echo "take-screenshots: the menu's panels in $out"

# A won level: the result panel as the finish opens it, after the x3 offer is declined.
printf '%s\n' \
    '{"op":"play","type":0,"submode":0,"level":0,"vehicle":0}' '{"op":"step","seconds":14}' \
    '{"op":"call","target":"GameManager","method":"MissionComplete"}' '{"op":"step","seconds":3}' \
    '{"op":"click","path":"/Canvas/EndPanels/RewardedPanel/NoThanks"}' '{"op":"step","seconds":5}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/result.png\"}" | automate result
echo "take-screenshots: $out/result.png"

# A lost level: the car waits at the start until the clock runs out.
printf '%s\n' \
    '{"op":"play","type":0,"submode":0,"level":0,"vehicle":0}' '{"op":"step","seconds":85}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/fail.png\"}" | automate fail
echo "take-screenshots: $out/fail.png"
