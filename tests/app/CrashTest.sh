#!/bin/sh
# The whole game survives being killed: the autopilot plays on one profile, the process is killed
# with SIGKILL at seeded random moments, and is started again each time. The profile must always
# open, and progress must never go back: the level, the coins earned, the unlocked features, and
# no tank count below zero. $1: the aquarium executable; $2 (optional): the number of kills.
set -u
exe="$1"
kills="${2:-12}"
dir=$(mktemp -d /tmp/crash-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
profile="$dir/profile"

# LEVEL, TOTAL_COIN_EARN, the number of unlocked features and the lowest tank count of a dump.
summary() {
  python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
v = lambda k, default=0: d.get(k, {}).get("value", default)
unlocked = sum(1 for k, e in d.items() if k.startswith("IS_UNLOCK_BUY_ZONE") and e["value"] == 1)
tanks = [e["value"] for k, e in d.items() if k.startswith("FishCount")]
print(v("LEVEL", 0), v("TOTAL_COIN_EARN"), unlocked, min(tanks) if tanks else 0, sum(tanks))
' "$1"
}

prev="0 0 0 0 0"
i=0
while [ "$i" -lt "$kills" ]; do
  # Kill after a seeded 0.2 .. 1.2 s of wall time: somewhere in the boot, the map or a save.
  wait_s=$(awk -v s="$i" 'BEGIN { srand(1000 + s); printf "%.2f", 0.2 + rand() }')
  "$exe" --headless --autoplay --seconds 100000 --profile "$profile" >"$dir/run.log" 2>&1 &
  pid=$!
  sleep "$wait_s"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! "$exe" prefs dump --profile "$profile" >"$dir/dump.json" 2>"$dir/dump.err"; then
    echo "kill $i after ${wait_s}s: the profile does not open:"; cat "$dir/dump.err"; exit 1
  fi
  if grep -q "damaged" "$dir/dump.err" "$dir/run.log"; then
    echo "kill $i after ${wait_s}s: the profile was damaged:"; cat "$dir/dump.err"; exit 1
  fi
  now=$(summary "$dir/dump.json") || { echo "kill $i: unreadable dump"; cat "$dir/dump.json"; exit 1; }
  set -- $prev
  p_level=$1 p_earned=$2 p_unlocked=$3
  set -- $now
  if [ "$1" -lt "$p_level" ] || [ "$2" -lt "$p_earned" ] || [ "$3" -lt "$p_unlocked" ] || [ "$4" -lt 0 ]; then
    echo "kill $i after ${wait_s}s: progress went back: level, earned, unlocked, lowest tank was '$prev', now '$now'"
    exit 1
  fi
  echo "kill $i after ${wait_s}s: level $1, coins earned $2, unlocked $3, creatures in tanks $5"
  prev="$now"
  i=$((i + 1))
done
set -- $prev
[ "$3" -gt 0 ] || { echo "no feature was ever unlocked: the runs made no progress to check"; exit 1; }
echo "survived $kills kills"
