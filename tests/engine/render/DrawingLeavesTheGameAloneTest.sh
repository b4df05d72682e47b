#!/bin/sh
# Drawing is only looked at: a seeded autopilot run that draws every frame (a screenshot run,
# with the sky, the sea, particles and all) saves the same profile byte for byte as the same run
# that draws nothing (the clock is set, like the seed: the calendar saves the date). $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/drawing-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT

run() {  # profile, then extra arguments
  p="$1"
  shift
  "$exe" --headless --autoplay --seconds 40 --seed 5 --clock 2027-03-01T10:00:00 --profile "$dir/$p" "$@" >"$dir/$p.log" 2>&1 ||
    { echo "run $p failed:"; tail -20 "$dir/$p.log"; exit 1; }
  "$exe" prefs dump --profile "$dir/$p" >"$dir/$p.json" || { echo "no dump of $p"; exit 1; }
}

run plain
run drawn --screenshot "$dir/drawn.png@39.9"
[ -s "$dir/drawn.png" ] || { echo "the drawn run drew nothing:"; tail -20 "$dir/drawn.log"; exit 1; }
grep -q '"MAP_COIN_USED"\|"TOTAL_COIN_EARN"' "$dir/plain.json" || { echo "the run did nothing worth comparing"; exit 1; }
cmp -s "$dir/plain.json" "$dir/drawn.json" || { echo "drawing changed the game:"; diff "$dir/plain.json" "$dir/drawn.json"; exit 1; }
echo "drawn and undrawn runs match: $(wc -c <"$dir/plain.json") bytes of profile"
