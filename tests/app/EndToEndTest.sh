#!/bin/sh
# The loop closes: on a fresh profile the autopilot plays 15 minutes of game time headless, and
# the saved profile then shows the level risen at least twice, tanks holding creatures, coins
# earned and spent, and several features bought. $1: the aquarium executable.
set -u
exe="$1"
seconds="${2:-900}"
dir=$(mktemp -d /tmp/e2e-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --autoplay --seconds "$seconds" --profile "$dir/p" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; tail -20 "$dir/log"; exit 1; }
"$exe" prefs dump --profile "$dir/p" >"$dir/dump.json" || { echo "no dump"; exit 1; }
grep "goals chosen" "$dir/log"
python3 - "$dir/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
v = lambda k, default=0: d.get(k, {}).get("value", default)
level = v("LEVEL", 0)  # a new profile starts at 0
earned = v("TOTAL_COIN_EARN")
spent = v("MAP_COIN_USED")
tanks = {k: e["value"] for k, e in d.items() if k.startswith("FishCount")}
bought = sum(1 for k, e in d.items() if k.startswith("IS_UNLOCK_BUY_ZONE") and e["value"] == 1)
print(f"level {level}, coins earned {earned}, spent {spent}, coins now {v('COIN')}, "
      f"creatures in tanks {sum(tanks.values())} over {sum(1 for n in tanks.values() if n > 0)} tanks, "
      f"features unlocked {bought}")
failures = []
if level < 2: failures.append("the level rose fewer than two times")
if earned <= 0: failures.append("no coins were earned")
if spent <= 0: failures.append("no coins were spent")
if not any(n > 0 for n in tanks.values()): failures.append("no tank holds creatures")
if bought < 4: failures.append("fewer than four features unlocked")
for f in failures: print("FAIL:", f)
sys.exit(1 if failures else 0)
PY
