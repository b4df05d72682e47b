#!/bin/sh
# Ten minutes of "Map 0" from a fresh profile, played by the autopilot through the tutorials (it
# taps through their speech and holes and follows their arrows): every step of the first-time
# chain, from the first move to the till's first sale, is saved as done. $1: the aquarium
# executable; $2: the assets folder (where the chain's steps are read from).
set -u
exe="$1"
assets="$2"
. "$(dirname "$0")/../../support/profile.sh"
dir=$(mktemp -d /tmp/tutorial-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
answer_consent "$dir/profile"

# The chain's steps, in order: each object of Templates/Map0/Tutorials that keeps a saved step.
steps=$(python3 - "$assets/Templates/Map0/Tutorials.template.json" <<'PY'
import json, sys
kinds = {"TutorialR", "TutorialPointR", "CatchFishTutorialR", "TutorialFocusR"}
for n in json.load(open(sys.argv[1]))["root"].get("children", []):
    types = {c.get("type"): c for c in n.get("components", [])}
    if kinds & types.keys() and "DataIdentifierR" in types:
        print(n["name"].replace(" ", "-") + ":" + types["DataIdentifierR"]["fields"]["UniqueID"])
PY
) || { echo "cannot read the chain's steps"; exit 1; }
echo "$steps" | grep -q '^Cash:' || { echo "no Cash step in the chain: $steps"; exit 1; }
[ "$(echo "$steps" | wc -l)" -ge 6 ] || { echo "fewer than six steps in the chain: $steps"; exit 1; }

"$exe" --headless --autoplay --seconds 600 --ads none --profile "$dir/profile" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; tail -n 50 "$dir/log"; exit 1; }
grep "at [0-9]*:[0-9]*: " "$dir/log"

fail=0
for step in $steps; do
  name=${step%%:*}
  id=${step#*:}
  done=$(int_of "IS_SHOWED_TUTORIAL$id" "$dir/profile")
  [ "$done" = 1 ] || { echo "the $name step is not done (IS_SHOWED_TUTORIAL$id = '$done')"; fail=1; }
done
grep -q "Complete catch fish tutorial" "$dir/log" || { echo "the catch tutorial never completed in the log"; fail=1; }
[ "$(int_of FIRST_CASH_KEY "$dir/profile")" = 0 ] || { echo "no buyer paid at the till"; fail=1; }
exit $fail
