#!/usr/bin/env bash
# Plays every level of every game type with the autopilot, each run in a process of its own, several
# at a time, and prints one table row per level: the finish time against the level's time, the
# coins collected against the coins its rings hold, and the tags of the level objects the car met.
# Exits 1 when a level with a finish is not won (free drive and the heroes' map have none: they are
# driven for a minute and only have to run without errors).
#
#   tools/validate-levels.sh [--binary PATH] [--jobs N] [--sample N] [--types "0 2 ..."] [--out FILE]
#
# --sample N plays N levels spread evenly over the whole list (what CI runs); --types limits the
# game types; --out also writes the table to FILE.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/src/app/stuntgame"
jobs=$(( $(nproc) > 2 ? $(nproc) / 2 : 1 ))
sample=0
types="0 1 2 3 4 5 6 7"
out=""
while (($#)); do
    case "$1" in
    --binary) binary=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --sample) sample=$2; shift 2 ;;
    --types) types=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: $0 [--binary PATH] [--jobs N] [--sample N] [--types \"0 2 ...\"] [--out FILE]" >&2; exit 2 ;;
    esac
done
[[ -x "$binary" ]] || { echo "validate-levels: no game binary at $binary (build it, or pass --binary)" >&2; exit 2; }
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "validate-levels: --jobs needs a positive number" >&2; exit 2; }
[[ "$sample" =~ ^[0-9]+$ ]] || { echo "validate-levels: --sample needs a number" >&2; exit 2; }

# type first-sub-mode environments levels
catalogue="0 0 4 60
1 0 1 1
2 4 4 10
3 8 4 20
4 12 4 11
5 16 1 30
6 17 4 1
7 18 4 30"

work=$(mktemp -d /tmp/validate-levels.XXXXXX)
trap 'rm -rf "$work"' EXIT

runs="$work/runs"
: >"$runs"
while read -r type first envs levels; do
    [[ " $types " == *" $type "* ]] || continue
    for ((e = 0; e < envs; e++)); do
        for ((l = 0; l < levels; l++)); do
            level=$l
            ((type == 1)) && level=0
            echo "$type $((first + e)) $level" >>"$runs"
        done
    done
done <<<"$catalogue"

total=$(wc -l <"$runs")
if ((sample > 0 && sample < total)); then
    awk -v n="$total" -v k="$sample" 'BEGIN { for (i = 0; i < k; i++) pick[int(i * n / k) + 1] = 1 }
                                      pick[NR]' "$runs" >"$work/picked"
    mv "$work/picked" "$runs"
fi

# One run: the demo's summary line for the level, or what went wrong.
play() {
    local type=$1 submode=$2 level=$3 data
    data=$(mktemp -d "$work/data.XXXXXX")
    local cap=()
    ((type == 1 || type == 6)) && cap=(--seconds 60) # open maps: a minute's drive
    local line
    line=$("$binary" --headless --log-level off --data-dir "$data" --demo --play "$type:$submode:$level" \
               "${cap[@]}" 2>"$data/stderr" | grep '^level ' || true)
    [[ -n "$line" ]] || line="level type=$type () submode=$submode level=$level result=error note=\"$(head -c 200 "$data/stderr" | tr '\n"' '  ')\""
    echo "$line"
    rm -rf "$data"
}
export -f play
export binary work

xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ <"$runs" >"$work/lines"

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }

table="$work/table"
{
    echo "| type | sub-mode | level | result | time | limit | coins | tags met |"
    echo "|---|---|---|---|---|---|---|---|"
} >"$table"
failed=0
won=0
while read -r line; do
    type=$(field type "$line")
    result=$(field result "$line")
    limit=$(field limit "$line")
    [[ "$limit" == "0s" ]] && limit="-"
    tags=$(field tags "$line")
    echo "| $type | $(field submode "$line") | $(field level "$line") | $result | $(field time "$line") | $limit |" \
         "$(field coins "$line") | ${tags//,/, } |" >>"$table"
    if [[ "$type" == 1 || "$type" == 6 ]]; then
        [[ "$result" == error ]] && failed=$((failed + 1))
    elif [[ "$result" == won ]]; then
        won=$((won + 1))
    else
        failed=$((failed + 1))
        echo "validate-levels: not finished: $line" >&2
    fi
done < <(sort -t= -k2,2n -k3,3n -k4,4n "$work/lines")

cat "$table"
[[ -z "$out" ]] || cp "$table" "$out"
echo "validate-levels: $(wc -l <"$work/lines") runs, $won won, $failed failed"
((failed == 0))
