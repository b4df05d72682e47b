#!/bin/sh
# A day's play across midnight on a fresh profile: the autopilot starts at 23:45 and plays 30 game
# minutes; it claims the calendar's days 1 and 2 through the screen, the daily quests start over at
# midnight and it claims finished ones through the QUESTS button, and the coins include the day
# rewards. A start two days later moves the calendar on by one day only. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/daily-quest-run-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../support/profile.sh"
profile="$dir/profile"
"$exe" prefs set showGDPR int 1 --profile "$profile" >/dev/null || { echo "could not prepare the profile"; exit 1; }

"$exe" --headless --autoplay --ads none --seconds 1800 --clock 2027-01-01T23:45:00 --profile "$profile" \
  >"$dir/first.log" 2>&1 || { echo "the first run failed:"; tail -20 "$dir/first.log"; exit 1; }
"$exe" prefs dump --profile "$profile" >"$dir/first.json" || exit 1

# The calendar's days 1 and 2 pay 200 and 400 coins; finished quests pay coins too.
check_dump "$dir/first.json" 'v["CURRENT_DAILY_REWARD_DAY"] == 2' 'v.get("IS_CLAIM_REWARD_AT0") == 1' \
  'v.get("IS_CLAIM_REWARD_AT1") == 1' 'v.get("IS_CLAIM_REWARD_AT2") is None' \
  'v.get("IS_SHOWED_DAILY_QUEST") == 1' \
  'any(v.get("DAILY_QUEST_CLAIMED_" + q) == 1 for q in ("quest_catch", "quest_stock", "quest_earn", "quest_spend"))' \
  'v.get("TOTAL_COIN_EARN", 0) >= 600' || { echo "after midnight:"; grep -i "daily\|claim" "$dir/first.log" | tail; exit 1; }

# The quests started over twice: on the first start ever, and at midnight.
resets=$(grep -c "the daily quests start over" "$dir/first.log")
[ "$resets" -eq 2 ] || { echo "the quests started over $resets times, not at the first start and at midnight"; exit 1; }
# Quests claimed through the screen before midnight and again after it.
before=$(awk '/the daily quests start over/ { n++ } /claims a daily quest/ && n == 1 { c++ } END { print c + 0 }' "$dir/first.log")
after=$(awk '/the daily quests start over/ { n++ } /claims a daily quest/ && n == 2 { c++ } END { print c + 0 }' "$dir/first.log")
[ "$before" -gt 0 ] && [ "$after" -gt 0 ] ||
  { echo "quest claims: $before before midnight, $after after; both should be some"; exit 1; }

"$exe" --headless --ads none --seconds 5 --clock 2027-01-04T10:00:00 --profile "$profile" >"$dir/second.log" 2>&1 ||
  { echo "the second run failed:"; tail -20 "$dir/second.log"; exit 1; }
"$exe" prefs dump --profile "$profile" >"$dir/second.json" || exit 1
check_dump "$dir/second.json" 'v["CURRENT_DAILY_REWARD_DAY"] == 3' 'v.get("IS_CLAIM_REWARD_AT2") is None' \
  'all(v.get("DAILY_QUEST_CLAIMED_" + q, 0) == 0 for q in ("quest_catch", "quest_stock", "quest_earn", "quest_spend", "quest_three"))' \
  'v.get("DAILY_QUEST_PROGRESS_quest_three", 0) == 0' || exit 1
echo "a day's quests and calendar follow the clock across midnight: $before quest claims before, $after after"
