#!/bin/sh
# The real game, headless, on a profile whose clownfish tank holds creatures: for two minutes
# visitors come, watch the tanks and leave money at the viewing points; the scripted player then
# walks along the viewing points and the money reaches its coins. With the tank empty nobody
# comes and nothing is earned. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/customers-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../support/profile.sh"

tank=39ee1ce8b5de7c4f58c8be083400bdc5   # the clownfish tank in Templates/Map0/Facilities

fail() {
  echo "$1"
  cat "$dir/log"
  exit 1
}
profile() {  # dir, creatures in the tank; level 0 keeps the map's money point shut
  answer_consent "$1" || exit 1
  for kv in "IS_UNLOCK_BUY_ZONE$tank 1" "FishCount$tank $2" "LEVEL 0"; do
    set -- "$1" "$2" $kv
    "$exe" prefs set "$3" int "$4" --profile "$1" >/dev/null || exit 1
  done
}
# From the start point down to the line of viewing points (z = -7.5), west past the last tank,
# then east along the line past the first.
printf '%s\n' '{"t": 110.0, "joystick": [0.0, -1.0]}' '{"t": 110.25, "joystick": [-1.0, 0.0]}' \
  '{"t": 111.95, "joystick": [1.0, 0.0]}' '{"t": 116.2, "joystick": [0.0, 0.0]}' >"$dir/sweep.jsonl"

profile "$dir/full" 4
"$exe" --headless --seconds 118 --input "$dir/sweep.jsonl" --profile "$dir/full" >"$dir/log" 2>&1 || fail "the run failed:"
earned=$(int_of TOTAL_COIN_EARN "$dir/full")
[ -n "$earned" ] || fail "nothing was earned"
[ "$earned" -ge 300 ] || fail "earned $earned: fewer than three money drops were collected"
[ $((earned % 100)) -eq 0 ] || fail "earned $earned, not a sum of drops worth 100"

profile "$dir/empty" 0
"$exe" --headless --seconds 118 --input "$dir/sweep.jsonl" --profile "$dir/empty" >"$dir/log" 2>&1 || fail "the run failed:"
earned=$(int_of TOTAL_COIN_EARN "$dir/empty")
[ -z "$earned" ] || [ "$earned" = "0" ] || fail "earned $earned with an empty tank"
exit 0
