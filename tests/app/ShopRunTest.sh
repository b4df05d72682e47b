#!/bin/sh
# Half an hour of autoplay from a fresh profile buys something in the shops: the saved profile
# then names a pet in use, owns a cosmetic beyond the catalogs' defaults, or has a tank model
# chosen. $1: the aquarium executable; $2: seconds of game time (1800 by default).
set -u
exe="$1"
seconds="${2:-1800}"
dir=$(mktemp -d /tmp/shoprun-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --autoplay --seconds "$seconds" --seed 3 --clock 2027-03-01T10:00:00 --profile "$dir/p" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; tail -20 "$dir/log"; exit 1; }
"$exe" prefs dump --profile "$dir/p" >"$dir/dump.json" || { echo "no dump"; exit 1; }
grep "shop purchases\|leaves the shops" "$dir/log"
python3 - "$dir/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
pet = d.get("USING_PET_ID", {}).get("value", "")
owned = sorted(k for k, e in d.items() if k.startswith("FEATURE_OWNED_") and e["value"] == 1)
models = sorted(k for k in d if k.startswith("USING_TANK_MODEL_ID"))
print(f"pet in use '{pet}', owned {owned}, models chosen {models}")
if not (pet or owned or models):
    sys.exit("nothing was bought in the shops")
PY
