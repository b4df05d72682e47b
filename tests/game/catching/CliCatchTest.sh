#!/bin/sh
# The player swims through the clownfish pool of "Map 0", steered by the game's autopilot (which
# works the joystick as a player would, chasing the creature it picked: they flee, so a fixed stick
# script comes up behind one only by luck); afterwards the main bag's save key holds the
# creatures it caught. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/catch-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --autoplay --seconds 30 --profile "$dir/profile" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; cat "$dir/log"; exit 1; }

# The bag's JSON, from the value of its key to the end of its list.
bag=$("$exe" prefs dump --profile "$dir/profile" | tr -d ' \n' |
  sed -n -e '/"PLAYER_MAIN_BAG_DATA"/!d' -e 's/.*"PLAYER_MAIN_BAG_DATA":{"type":"string","value":"//' -e 's/\]}"}.*/]}/p')
[ -n "$bag" ] || { echo "no saved main bag"; "$exe" prefs dump --profile "$dir/profile"; exit 1; }
quantity=$(printf '%s' "$bag" | sed -n 's/.*\\"Quantity\\":\([0-9]*\),\\"DataID\\":\\"clownfish\\".*/\1/p')
[ -n "$quantity" ] && [ "$quantity" -ge 1 ] || { echo "no clownfish in the saved bag: $bag"; exit 1; }
