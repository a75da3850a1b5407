#!/bin/sh
# Retakes the pictures of docs/screenshots: every game type in each environment, the menu, a
# result panel and a fail panel. Drawn off screen (no display needed) through the
# automation driver at the game's 1920×1080 layout.
#   tools/screenshots/take.sh [BUILD_DIR] [OUT_DIR]
set -eu
build=${1:-build}
out=${2:-docs/screenshots}
game="$build/src/app/stuntgame"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# One run of the game over the automation driver, with its own empty progress.
run() {
    rm -rf "$data"/*
    env -u DISPLAY -u WAYLAND_DISPLAY "$game" --automation --data-dir "$data" >/dev/null
}

# name type submode level vehicle seconds-of-driving: the throttle is held once the opening shots
# and the start lights are over (a first run also asks for the controls; mega-ramp and GT-stunt
# levels open longer).
level() {
    opening=22
    case $2 in 3 | 4) opening=28 ;; esac
    printf '%s\n' \
        "{\"op\":\"play\",\"type\":$2,\"submode\":$3,\"level\":$4,\"vehicle\":$5}" \
        "{\"op\":\"step\",\"seconds\":$opening}" \
        '{"op":"input","control":"throttle","value":1}' \
        "{\"op\":\"step\",\"seconds\":$6}" \
        "{\"op\":\"screenshot\",\"file\":\"$out/$1.png\"}" | run
}

level career-day 0 0 0 0 2
level career-mountain 0 1 4 3 2
level career-city 0 2 2 9 2
level career-night 0 3 1 1 2
level free-drive 1 0 60 12 3
level race-day 2 4 0 2 3
level race-mountain 2 5 1 5 3
level race-city 2 6 2 10 3
level race-night 2 7 0 17 3
level mega-ramp-day 3 8 0 1 2
level mega-ramp-mountain 3 9 1 24 2
level mega-ramp-city 3 10 2 28 2
level mega-ramp-night 3 11 0 25 2
level gt-stunt-day 4 12 0 15 2
level gt-stunt-mountain 4 13 1 22 2
level gt-stunt-city 4 14 2 32 2
level gt-stunt-night 4 15 0 31 2
level parking 5 16 0 6 1
level heroes-day 6 17 0 0 2
level heroes-night 6 20 0 0 2
level monster-truck-day 7 18 0 35 2
level monster-truck-night 7 21 0 35 2

# The menu after the splash.
printf '%s\n' \
    '{"op":"scene.load","name":"menu"}' '{"op":"step","seconds":2}' \
    '{"op":"click","path":"/Canvas/PrivacyPolicy/Box/Accept"}' '{"op":"step","seconds":2}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/menu.png\"}" | run

# A won level: the result panel as the finish opens it, after the x3 offer is declined.
printf '%s\n' \
    '{"op":"play","type":0,"submode":0,"level":0,"vehicle":0}' '{"op":"step","seconds":14}' \
    '{"op":"call","target":"GameManager","method":"MissionComplete"}' '{"op":"step","seconds":3}' \
    '{"op":"click","path":"/Canvas/EndPanels/RewardedPanel/NoThanks"}' '{"op":"step","seconds":5}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/result.png\"}" | run

# A lost level: the car waits at the start until the clock runs out.
printf '%s\n' \
    '{"op":"play","type":0,"submode":0,"level":0,"vehicle":0}' '{"op":"step","seconds":85}' \
    "{\"op\":\"screenshot\",\"file\":\"$out/fail.png\"}" | run
echo "pictures in $out"
