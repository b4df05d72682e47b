#!/bin/sh
# Five minutes of the autopilot on a fresh profile: it answers the consent popup, the boot reaches
# the map, and the profile's analytics.jsonl holds the login and one "level_passed" for every level
# reached, with the level as text; revenue.jsonl holds the ads' revenue. Then a profile whose
# analytics file cannot be written: the game plays on and says so once. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/services-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --autoplay --seconds 300 --profile "$dir/p" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; tail -20 "$dir/log"; exit 1; }
grep -q "Loaded scene: Map 0" "$dir/log" || { echo "FAIL: the boot never reached the map"; exit 1; }
"$exe" prefs dump --profile "$dir/p" >"$dir/dump.json" || { echo "no dump"; exit 1; }
python3 - "$dir/dump.json" "$dir/p/analytics.jsonl" "$dir/p/revenue.jsonl" <<'PY' || exit 1
import json, sys
d = json.load(open(sys.argv[1]))
v = lambda k, default=0: d.get(k, {}).get("value", default)
events = [json.loads(line) for line in open(sys.argv[2])]
revenue = [json.loads(line) for line in open(sys.argv[3])]
failures = []
if v("showGDPR") != 1 or v("StandInMediation_Consent") != 1: failures.append("the consent was not answered")
if not events or events[0]["event"] != "login" or events[0]["params"] != {}: failures.append("the login does not come first")
levels = [e["params"] for e in events if e["event"] == "level_passed"]
want = [{"level": str(n)} for n in range(1, v("LEVEL") + 1)]
print(f"level {v('LEVEL')}, {len(events)} events, {len(revenue)} revenue records")
if v("LEVEL") < 1: failures.append("no level was reached")
if levels != want: failures.append(f"level_passed events {levels}, wanted {want}")
if not all(isinstance(e.get("time"), (int, float)) for e in events): failures.append("an event has no time")
if not revenue or any(r["currency"] != "USD" for r in revenue): failures.append("no revenue in dollars")
for f in failures: print("FAIL:", f)
sys.exit(1 if failures else 0)
PY

mkdir -p "$dir/q/analytics.jsonl" || exit 1  # a folder where the file should be
"$exe" --headless --autoplay --seconds 60 --profile "$dir/q" >"$dir/log2" 2>&1 ||
  { echo "FAIL: the run with an unwritable analytics file failed:"; tail -20 "$dir/log2"; exit 1; }
n=$(grep -c "cannot write .*analytics.jsonl" "$dir/log2")
[ "$n" = 1 ] || { echo "FAIL: the unwritable file was reported $n times"; exit 1; }
grep -q "Loaded scene: Map 0" "$dir/log2" || { echo "FAIL: the run stopped short of the map"; exit 1; }
[ -s "$dir/q/revenue.jsonl" ] || { echo "FAIL: the revenue records stopped with the analytics file"; exit 1; }
echo "an unwritable analytics file is reported once and the game goes on"
