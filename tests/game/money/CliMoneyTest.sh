#!/bin/sh
# The real game, headless: the player walks onto the money point and the game quits while the
# coins still fly to the coin bar — the money is kept; the settings switches are saved and kept
# at the next start. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/money-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../support/profile.sh"

run() {
  "$exe" --headless "$@" >"$dir/log" 2>&1 || { echo "the run failed:"; cat "$dir/log"; exit 1; }
}
fail() {
  echo "$1"
  cat "$dir/log"
  exit 1
}

# Level 3: the money point pays 3 x 20. The map is in place after about 5 s; the stick leads
# the player onto the point, and the run ends while the coins are in the air.
"$exe" prefs set LEVEL int 3 --profile "$dir/point" >/dev/null || exit 1
answer_consent "$dir/point" || exit 1
printf '%s\n' '{"t": 6.5, "joystick": [-0.6, -0.8]}' '{"t": 7.3, "joystick": [0.0, 0.0]}' >"$dir/walk.jsonl"
run --seconds 7.4 --input "$dir/walk.jsonl" --profile "$dir/point"
grep -q "60 coins still in flight are credited" "$dir/log" || fail "the run did not end with coins in flight"
earned=$(int_of TOTAL_COIN_EARN "$dir/point")
[ "$earned" = "60" ] || fail "earned '$earned' coins, not 60"

# Settings: open the popup, switch vibration and sound off. No ad network fills, so that no
# app-open ad lies over the settings button when the script taps it.
printf '%s\n' '{"t": 6.0, "tapWidget": "PlayGUI/Safe Area/Setting Button"}' \
  '{"t": 7.0, "tapWidget": "SettingGUI/Panel/Vibration Row/Vibrate Button"}' \
  '{"t": 7.2, "tapWidget": "SettingGUI/Panel/Sound Row/Sound Button"}' >"$dir/set.jsonl"
answer_consent "$dir/set" || exit 1
run --seconds 8 --ads none --input "$dir/set.jsonl" --profile "$dir/set"
[ "$(int_of CAN_VIBRATE "$dir/set")" = "0" ] || fail "vibration is not off"
[ "$(int_of IS_ON_SOUND "$dir/set")" = "0" ] || fail "sound is not off"
# The next start keeps them; switching vibration again turns it back on.
printf '%s\n' '{"t": 6.0, "tapWidget": "PlayGUI/Safe Area/Setting Button"}' \
  '{"t": 7.0, "tapWidget": "SettingGUI/Panel/Vibration Row/Vibrate Button"}' >"$dir/again.jsonl"
run --seconds 8 --ads none --input "$dir/again.jsonl" --profile "$dir/set"
[ "$(int_of CAN_VIBRATE "$dir/set")" = "1" ] || fail "vibration did not come back on"
[ "$(int_of IS_ON_SOUND "$dir/set")" = "0" ] || fail "sound did not stay off"
exit 0
