#!/bin/sh
# The whole game survives being killed: the autopilot plays on one profile, the process is killed
# with SIGKILL at seeded random moments, and is started again each time. The profile must always
# open, and progress must never go back: the level, the coins earned, the unlocked features, and
# no tank count below zero. The coins must add up: what was earned plus what waits in the money
# piles never goes back (money on its way to the coin bar is never lost), and the coins held stay
# the starting coins plus those earned less those spent. Then the write-ahead log is cut after
# some kills (lost_log_phase).
# $1: the aquarium executable; $2 (optional): the number of kills; $3: the number of cut logs.
set -u
exe="$1"
kills="${2:-12}"
lost_logs="${3:-5}"
dir=$(mktemp -d /tmp/crash-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
profile="$dir/profile"

# LEVEL, TOTAL_COIN_EARN, the number of unlocked features, the lowest tank count, the creatures in
# tanks, the coins earned plus those waiting in piles, and the starting coins the ledger implies
# (COIN - TOTAL_COIN_EARN + MAP_COIN_USED; "-" before the coins are first saved) of a dump.
summary() {
  python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
v = lambda k, default=0: d.get(k, {}).get("value", default)
unlocked = sum(1 for k, e in d.items() if k.startswith("IS_UNLOCK_BUY_ZONE") and e["value"] == 1)
tanks = [e["value"] for k, e in d.items() if k.startswith("FishCount")]
waiting = sum(e["value"] for k, e in d.items() if k.startswith("MoneyContainerReceive"))
start = v("COIN") - v("TOTAL_COIN_EARN") + v("MAP_COIN_USED") if "COIN" in d else "-"
print(v("LEVEL", 0), v("TOTAL_COIN_EARN"), unlocked, min(tanks) if tanks else 0, sum(tanks),
      v("TOTAL_COIN_EARN") + waiting, start)
' "$1"
}

prev="0 0 0 0 0 0 -"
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
  p_level=$1 p_earned=$2 p_unlocked=$3 p_owed=$6 p_start=$7
  set -- $now
  if [ "$1" -lt "$p_level" ] || [ "$2" -lt "$p_earned" ] || [ "$3" -lt "$p_unlocked" ] || [ "$4" -lt 0 ]; then
    echo "kill $i after ${wait_s}s: progress went back: level, earned, unlocked, lowest tank was '$prev', now '$now'"
    exit 1
  fi
  if [ "$6" -lt "$p_owed" ]; then
    echo "kill $i after ${wait_s}s: money was lost: coins earned plus those waiting in piles went from $p_owed to $6"
    exit 1
  fi
  if [ "$p_start" != "-" ] && [ "$7" != "$p_start" ]; then
    echo "kill $i after ${wait_s}s: the coins do not add up: held - earned + spent was $p_start, now $7"
    exit 1
  fi
  echo "kill $i after ${wait_s}s: level $1, coins earned $2 (with piles $6), unlocked $3, creatures in tanks $5"
  prev="$now"
  i=$((i + 1))
done
set -- $prev
[ "$3" -gt 0 ] || { echo "no feature was ever unlocked: the runs made no progress to check"; exit 1; }
echo "survived $kills kills"

# A lost log: after a kill the write-ahead log is cut at a seeded random point, as storage that
# dropped its last writes would leave it. The profile must open, say that it lost something
# whenever progress went back, and have lost no more than the fold interval promises: five
# seconds of play, and the time of the fold under way (a few frames; slack for a loaded machine).
lost_log_phase() {
  rounds="$1"
  promise=8
  j=0
  while [ "$j" -lt "$rounds" ]; do
    wait_s=$(awk -v s="$j" 'BEGIN { srand(2000 + s); printf "%.2f", 1.0 + 2 * rand() }')
    "$exe" --headless --autoplay --seconds 100000 --profile "$profile" >"$dir/run.log" 2>&1 &
    pid=$!
    sleep "$wait_s"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # What the profile holds with its log whole, from a copy, to tell what the cut took.
    rm -rf "$dir/whole" && cp -r "$profile" "$dir/whole"
    "$exe" prefs dump --profile "$dir/whole" >"$dir/whole.json" 2>/dev/null || { echo "lost log $j: no whole copy"; return 1; }
    lprev=$(summary "$dir/whole.json") || return 1
    wal="$profile/prefs.db-wal"
    size=$(stat -c %s "$wal" 2>/dev/null || echo 0)
    cut=$(awk -v s="$j" -v n="$size" 'BEGIN { srand(3000 + s); printf "%d", rand() * n }')
    [ "$size" -gt 0 ] && truncate -s "$cut" "$wal"
    if ! "$exe" prefs dump --profile "$profile" >"$dir/dump.json" 2>"$dir/dump.err"; then
      echo "lost log $j: the profile does not open:"; cat "$dir/dump.err"; return 1
    fi
    if grep -q "damaged" "$dir/dump.err"; then
      echo "lost log $j: the profile was taken for damaged:"; cat "$dir/dump.err"; return 1
    fi
    lost=$(sed -n 's/.*opened with less than it had: its last [0-9]* commit(s), \([0-9.]*\) s of play.*/\1/p' "$dir/dump.err")
    now=$(summary "$dir/dump.json") || { echo "lost log $j: unreadable dump"; return 1; }
    set -- $lprev
    p_level=$1 p_earned=$2 p_unlocked=$3
    set -- $now
    if [ -z "$lost" ] && { [ "$1" -lt "$p_level" ] || [ "$2" -lt "$p_earned" ] || [ "$3" -lt "$p_unlocked" ]; }; then
      echo "lost log $j: progress went back without a word: whole '$lprev', cut '$now'"; return 1
    fi
    if [ -n "$lost" ] && awk -v l="$lost" -v p="$promise" 'BEGIN { exit !(l > p) }'; then
      echo "lost log $j: cut at $cut of $size bytes, $lost s of play were lost, more than $promise"; return 1
    fi
    echo "lost log $j after ${wait_s}s: cut at $cut of $size bytes, lost ${lost:-0} s of play; coins earned $p_earned whole, $2 cut"
    j=$((j + 1))
  done
}
lost_log_phase "$lost_logs" || exit 1
