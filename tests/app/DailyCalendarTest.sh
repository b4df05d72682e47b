#!/bin/sh
# The login calendar against a clock set on the command line: a run that starts at 23:59 crosses
# midnight and reaches day 2, the autopilot claims both days through the screen, a start two days
# later moves on by one day only, and a date the calendar lacks is refused. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/daily-calendar-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../support/profile.sh"
profile="$dir/profile"

"$exe" prefs set showGDPR int 1 --profile "$profile" >/dev/null &&
  "$exe" prefs set LEVEL int 2 --profile "$profile" >/dev/null || { echo "could not prepare the profile"; exit 1; }

"$exe" --headless --autoplay --ads none --seconds 120 --clock 2027-01-01T23:59:00 --profile "$profile" \
  >"$dir/first.log" 2>&1 || { echo "the first run failed:"; tail -20 "$dir/first.log"; exit 1; }
"$exe" prefs dump --profile "$profile" >"$dir/first.json" || exit 1

# Days 1 and 2 pay 200 and 400 coins.
check_dump "$dir/first.json" 'v["CURRENT_DAILY_REWARD_DAY"] == 2' 'v.get("IS_CLAIM_REWARD_AT0") == 1' \
  'v.get("IS_CLAIM_REWARD_AT1") == 1' 'v.get("IS_CLAIM_REWARD_AT2") is None' \
  'v.get("TOTAL_COIN_EARN", 0) >= 600' || { echo "after midnight:"; grep -i "daily\|claim" "$dir/first.log" | tail; exit 1; }

"$exe" --headless --ads none --seconds 5 --clock 2027-01-04T10:00:00 --profile "$profile" >"$dir/second.log" 2>&1 ||
  { echo "the second run failed:"; tail -20 "$dir/second.log"; exit 1; }
"$exe" prefs dump --profile "$profile" >"$dir/second.json" || exit 1
check_dump "$dir/second.json" 'v["CURRENT_DAILY_REWARD_DAY"] == 3' 'v.get("IS_CLAIM_REWARD_AT2") is None' || exit 1

"$exe" --headless --seconds 1 --clock 2027-02-30T10:00:00 --profile "$profile" >"$dir/bad.log" 2>&1 &&
  { echo "a date the calendar lacks was taken"; exit 1; }
grep -q -- "--clock needs a local date and time" "$dir/bad.log" || { echo "no clear message:"; cat "$dir/bad.log"; exit 1; }
echo "the calendar follows the clock across midnight"
