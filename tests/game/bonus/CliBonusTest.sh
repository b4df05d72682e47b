#!/bin/sh
# The real game, headless: the autopilot walks onto the speed point, taps the offer's ad button and
# watches the ad; the bonus is saved as it runs, and the next launch carries on from what was left.
# $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/bonus-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../support/profile.sh"

fail() {
  echo "$1"
  cat "$dir/log"
  exit 1
}
string_of() {  # key, profile
  "$exe" prefs dump --profile "$2" | tr -d ' \n' |
    sed -n "s/.*\"$1\":{\"type\":\"string\",\"value\":\"\([^\"]*\)\"}.*/\1/p"
}

answer_consent "$dir/p" || exit 1
"$exe" --headless --autoplay --seconds 40 --profile "$dir/p" >"$dir/log" 2>&1 || fail "the autoplay run failed"
grep -q "Rewarded video rewarded: bonus_speed_boost" "$dir/log" || fail "no ad was watched for the speed boost"
[ "$(string_of Bonus_Item_move_speed_ActivingID "$dir/p")" = "bonus_speed_boost" ] || fail "the speed boost was not started"
left=$(float_of Bonus_Item_move_speed_TimeRemain "$dir/p")
awk -v l="$left" 'BEGIN { exit !(l > 5 && l < 60) }' || fail "the speed boost has '$left' s left after 40 s"

# Twelve seconds more, about seven of them in the map: the bonus resumes and keeps counting.
"$exe" --headless --ads none --seconds 12 --profile "$dir/p" >"$dir/log" 2>&1 || fail "the second run failed"
again=$(float_of Bonus_Item_move_speed_TimeRemain "$dir/p")
awk -v a="$again" -v l="$left" 'BEGIN { exit !(a < l - 3 && a > l - 12) }' ||
  fail "after the restart the speed boost has '$again' s left of '$left'"
exit 0
