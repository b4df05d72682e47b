#!/bin/sh
# The real game, headless, for ten minutes of autoplay on a profile whose clownfish tank is
# broken: the pilot walks to it, taps its repair bubble, solves the pipe board by tapping the
# pieces, takes the win screen's button back to the aquarium, and the map repairs the tank. The
# log shows the mini game and then the hand-off scene and the map loading again, every trip to
# the mini game is won, and the save holds every tank whole and a newly drawn breakdown wait.
# $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/repair-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
tank=39ee1ce8b5de7c4f58c8be083400bdc5   # the clownfish tank in Templates/Map0/Facilities

fail() {
  echo "$1"
  tail -40 "$dir/log"
  exit 1
}
for kv in "IS_UNLOCK_BUY_ZONE$tank int 1" "IsFishTankBroken$tank int 1" "LEVEL int 4" \
          "FISH_TANK_BROKEN_WAIT_TIME float 5000"; do
  set -- $kv
  "$exe" prefs set "$1" "$2" "$3" --profile "$dir/p" >/dev/null || fail "prefs set $1 failed"
done
"$exe" --headless --autoplay --seconds 600 --profile "$dir/p" >"$dir/log" 2>&1 || fail "the run failed:"

scenes=$(grep '^Loaded scene: ' "$dir/log" | sed 's/^Loaded scene: //' | tr '\n' '|')
case "$scenes" in
  "Boot|World|Map 0|MiniGamePipe|World|Map 0|"*) ;;
  *) fail "scenes loaded: $scenes" ;;
esac
trips=$(grep -c '^Loaded scene: MiniGamePipe' "$dir/log")
wins=$(grep -c 'open Win UI' "$dir/log")
# A tank may break again near the end, and the run may stop with that trip under way: it then
# counts as the one trip not yet won, and its tank as the one still broken.
# A trip ends when the map is back and has repaired the tank.
last_map=$(grep -n '^Loaded scene: Map 0' "$dir/log" | tail -1 | cut -d: -f1)
last_break=$(grep -n 'Break random tank' "$dir/log" | tail -1 | cut -d: -f1)
under_way=0
[ -n "$last_break" ] && [ "${last_break:-0}" -gt "${last_map:-0}" ] && under_way=1
[ "$trips" -eq "$wins" ] || [ "$trips" -eq $((wins + under_way)) ] || fail "$trips trips to the mini game, $wins won"
[ "$wins" -ge 1 ] || fail "no trip to the mini game was won"

"$exe" prefs dump --profile "$dir/p" | tr -d ' \n' >"$dir/dump"
broken=$(grep -o '"IsFishTankBroken[0-9a-f]*":{"type":"int","value":[0-9-]*}' "$dir/dump")
[ -n "$broken" ] || fail "no broken flags saved"
echo "$broken" | grep -q "IsFishTankBroken$tank\"" || fail "the clownfish tank's flag is gone"
still=$(echo "$broken" | grep -cv '"value":0}')
[ "$still" -le "$under_way" ] || fail "a tank is still broken: $broken"
wait=$(sed -n 's/.*"FISH_TANK_BROKEN_WAIT_TIME":{"type":"float","value":\([0-9.e+-]*\)}.*/\1/p' "$dir/dump")
[ -n "$wait" ] || fail "no breakdown wait saved"
# With a trip under way the wait has run out; otherwise it is one drawn at the last repair.
awk -v w="$wait" -v u="$under_way" 'BEGIN { exit !(w <= 600 && (u == 1 || w > 0)) }' ||
  fail "the wait $wait is not one drawn after a repair"
exit 0
