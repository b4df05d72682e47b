#!/bin/sh
# A prepared profile with coins; the scripted player walks onto the first buy zone and stands on it
# until it is paid: the zone's and the first tank's unlock keys read 1, the level rose, and the
# price left the balance. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/facilities-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../support/profile.sh"

zone=4196cd0b8d866650d391f11813115575   # Buy Zone 1 in Templates/Map0/Facilities
tank=39ee1ce8b5de7c4f58c8be083400bdc5   # the clownfish tank it sells

"$exe" prefs set COIN int 1000 --profile "$dir/p" >/dev/null || { echo "prefs set failed"; exit 1; }
"$exe" prefs set LEVEL int 0 --profile "$dir/p" >/dev/null || exit 1
answer_consent "$dir/p" || exit 1
# The map is in place after about 5 s; the stick is held right for a little over half a second,
# which brings the player from its start onto the zone, and then let go.
printf '%s\n' '{"t": 6.0, "joystick": [1.0, 0.05]}' '{"t": 6.55, "joystick": [0.0, 0.0]}' >"$dir/walk.jsonl"
"$exe" --headless --seconds 11 --input "$dir/walk.jsonl" --profile "$dir/p" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; cat "$dir/log"; exit 1; }

fail=0
check() {  # key, expected, what
  v=$(int_of "$1" "$dir/p")
  if [ "$v" != "$2" ]; then echo "$3: $1 is '$v', expected $2"; fail=1; fi
}
check "IS_UNLOCK_BUY_ZONE$zone" 1 "the zone is not bought"
check "IS_UNLOCK_BUY_ZONE$tank" 1 "the tank is not unlocked"
check "BUY_ZONE_REMAINNING_PRICE_COUNT$zone" 0 "the price is not paid"
check LEVEL 1 "the level did not rise with the tank"
check COIN 970 "the balance does not show the price of 30"
[ $fail -eq 0 ] || { echo "--- log"; cat "$dir/log"; }
exit $fail
