#!/bin/sh
# The loop closes: on a fresh profile the autopilot plays 15 minutes of game time headless, and
# the saved profile then shows the level risen at least twice, tanks holding creatures, coins
# earned and spent, and several features bought. Then the same profile, past the counter's first
# sale, with the cashier taken away again (and priced out of reach): the autopilot serves the
# counter's buyers itself from the till. $1: the aquarium executable; $2: seconds of the first
# run; $3: the assets folder (to find the cashier and its buy zone in the map); $4: how the ad
# networks answer (fill, none or fail; fill by default). The consent of the fresh profile is
# the autopilot's to answer.
set -u
exe="$1"
seconds="${2:-900}"
assets="$3"
ads="${4:-fill}"
dir=$(mktemp -d /tmp/e2e-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --autoplay --ads "$ads" --seconds "$seconds" --profile "$dir/p" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; tail -20 "$dir/log"; exit 1; }
"$exe" prefs dump --profile "$dir/p" >"$dir/dump.json" || { echo "no dump"; exit 1; }
grep "goals chosen\|counter takings" "$dir/log"
python3 - "$dir/dump.json" <<'PY' || exit 1
import json, sys
d = json.load(open(sys.argv[1]))
v = lambda k, default=0: d.get(k, {}).get("value", default)
level = v("LEVEL", 0)  # a new profile starts at 0
earned = v("TOTAL_COIN_EARN")
spent = v("MAP_COIN_USED")
tanks = {k: e["value"] for k, e in d.items() if k.startswith("FishCount")}
bought = sum(1 for k, e in d.items() if k.startswith("IS_UNLOCK_BUY_ZONE") and e["value"] == 1)
waiting = sum(e["value"] for k, e in d.items() if k.startswith("MoneyContainerReceive"))
print(f"level {level}, coins earned {earned}, spent {spent}, coins now {v('COIN')}, "
      f"creatures in tanks {sum(tanks.values())} over {sum(1 for n in tanks.values() if n > 0)} tanks, "
      f"features unlocked {bought}, counter sold {'yes' if v('FIRST_CASH_KEY', 1) == 0 else 'no'}, "
      f"money waiting in piles {waiting}")
failures = []
if level < 2: failures.append("the level rose fewer than two times")
if earned <= 0: failures.append("no coins were earned")
if spent <= 0: failures.append("no coins were spent")
if not any(n > 0 for n in tanks.values()): failures.append("no tank holds creatures")
if bought < 4: failures.append("fewer than four features unlocked")
for f in failures: print("FAIL:", f)
sys.exit(1 if failures else 0)
PY

# The cashier's save id and that of the zone that sells it, from the map.
ids=$(python3 - "$assets/Templates/Map0/Facilities.template.json" <<'PY'
import json, sys
nodes = []
def walk(n):
    nodes.append(n)
    for c in n.get("children", []): walk(c)
walk(json.load(open(sys.argv[1]))["root"])
uid = lambda n: next((c["fields"]["UniqueID"] for c in n.get("components", []) if c.get("type") == "DataIdentifierR"), None)
cashier = next(n for n in nodes if n.get("template") == "Templates/Cashier")
zone = next(n for n in nodes for c in n.get("components", [])
            if c.get("type") == "BuyFeatureZoneR" and c["fields"].get("needUnlockFeature", {}).get("ref") == cashier["id"])
print(uid(cashier), uid(zone))
PY
) || { echo "no cashier or no zone selling it in the map"; exit 1; }
set -- $ids
"$exe" prefs set "IS_UNLOCK_BUY_ZONE$1" int 0 --profile "$dir/p" >/dev/null &&
  "$exe" prefs set "BUY_ZONE_REMAINNING_PRICE_COUNT$2" int 1000000000 --profile "$dir/p" >/dev/null &&
  "$exe" prefs set FIRST_CASH_KEY int 0 --profile "$dir/p" >/dev/null ||
  { echo "cannot take the cashier away"; exit 1; }
# Four minutes: past the first sale the pilot also rides, shops, repairs and plays the pipes.
"$exe" --headless --autoplay --ads "$ads" --seconds 240 --profile "$dir/p" >"$dir/log2" 2>&1 ||
  { echo "the run without a cashier failed:"; tail -20 "$dir/log2"; exit 1; }
grep "goals chosen\|counter takings" "$dir/log2"
grep -q "goals chosen:.*serve counter" "$dir/log2" || { echo "FAIL: the autopilot never went to the till"; exit 1; }
served=$(sed -n 's/.*counter takings: [0-9]* from \([0-9]*\) buyers.*/\1/p' "$dir/log2")
[ "${served:-0}" -gt 0 ] || { echo "FAIL: no buyer was served without a cashier"; exit 1; }
"$exe" prefs dump --profile "$dir/p" | grep -A2 "\"IS_UNLOCK_BUY_ZONE$1\"" | grep -q '"value": 0' ||
  { echo "FAIL: the cashier came back, so the sales are not the autopilot's"; exit 1; }
echo "without a cashier the autopilot served $served buyers"
