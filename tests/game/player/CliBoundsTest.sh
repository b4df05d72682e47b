#!/bin/sh
# The map's edges hold: the player walked for 20 s straight at the back, the sides and the far
# sea ends up inside them, on its feet, instead of falling off the world. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/player-bounds-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../support/profile.sh"

saved() {  # axis, profile
  float_of "PLAYER_LAST_POSITION_KEY_$1" "$2"
}
fails=0
# name, stick x, stick y, then the bound the saved position must keep: axis, min, max
for walk in "west -1 0 x -31 31" "east 1 0 x -31 31" "back 0 -1 z -21 100" "out-to-sea-west -0.5 1 x -61 61" "out-to-sea-east 0.5 1 x -61 61" "far-sea 0 1 z -21 81"; do
  set -- $walk
  name=$1
  printf '%s\n' "{\"t\": 6.0, \"joystick\": [$2, $3]}" >"$dir/$name.jsonl"
  answer_consent "$dir/$name" || exit 1
  "$exe" --headless --seconds 26 --input "$dir/$name.jsonl" --profile "$dir/$name" >"$dir/log" 2>&1 ||
    { echo "$name: the run failed:"; tail -20 "$dir/log"; exit 1; }
  v=$(saved "$4" "$dir/$name")
  y=$(saved y "$dir/$name")
  [ -n "$v" ] && [ -n "$y" ] || { echo "$name: no saved position"; fails=1; continue; }
  if awk -v v="$v" -v y="$y" -v lo="$5" -v hi="$6" 'BEGIN { exit !(v >= lo && v <= hi && y > -5) }'; then
    echo "$name: stopped at $4 = $v, y = $y"
  else
    echo "$name: left the map: $4 = $v, y = $y (must stay in $5..$6, above -5)"
    fails=1
  fi
done
exit $fails
