#!/bin/sh
# The real game, headless, with no input, on a profile that has bought the clownfish tank, the
# shop, its cashier and a worker: after five minutes the tank holds more creatures than at the
# start, and the counter's money pile has received what the buyers paid the cashier. Without the
# worker the tank holds no more than it started with. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/workers-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../support/profile.sh"

tank=39ee1ce8b5de7c4f58c8be083400bdc5     # the clownfish tank in Templates/Map0/Facilities
shop=2df2c23398a24548af7e9410a7e182db     # the shop with its counter and buyers
cashier=1ecebd817c00467cbe6ac02cfb9fedc2  # the shop's cashier
worker=06fcea72ead2f62b65270b8bb7754667   # the worker
pile=9b446b59f2c74b7486bc117496f5a9c3     # the counter's money pile in Templates/Counter
start=3

fail() {
  echo "$1"
  tail -30 "$dir/log"
  exit 1
}
profile() {  # dir, then the features bought; level 1 lets buyers come
  p="$1"
  shift
  "$exe" prefs set "FishCount$tank" int "$start" --profile "$p" >/dev/null || exit 1
  "$exe" prefs set LEVEL int 1 --profile "$p" >/dev/null || exit 1
  answer_consent "$p" || exit 1
  for id in "$@"; do
    "$exe" prefs set "IS_UNLOCK_BUY_ZONE$id" int 1 --profile "$p" >/dev/null || exit 1
  done
}

profile "$dir/with" "$tank" "$shop" "$cashier" "$worker"
"$exe" --headless --seconds 300 --profile "$dir/with" >"$dir/log" 2>&1 || fail "the run failed:"
fish=$(int_of "FishCount$tank" "$dir/with")
paid=$(int_of "MoneyContainerReceive$pile" "$dir/with")
echo "with the worker: $fish creatures in the tank (from $start), ${paid:-0} received at the counter"
[ -n "$fish" ] && [ "$fish" -gt "$start" ] || fail "the tank holds ${fish:-nothing}, not more than $start"
[ -n "$paid" ] && [ "$paid" -gt 0 ] || fail "the counter's pile received nothing"

profile "$dir/without" "$tank" "$shop" "$cashier"
"$exe" --headless --seconds 300 --profile "$dir/without" >"$dir/log" 2>&1 || fail "the run without the worker failed:"
fish=$(int_of "FishCount$tank" "$dir/without")
echo "without the worker: ${fish:-0} creatures in the tank"
[ "${fish:-0}" -le "$start" ] || fail "the tank gained creatures with nobody to bring them"
exit 0
