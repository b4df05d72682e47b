#!/bin/sh
# The player walks under a scripted joystick, its position is saved at quit, and the next start
# puts it back there. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/player-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../support/profile.sh"

# z of the saved position in a profile's dump.
saved_z() {
  float_of PLAYER_LAST_POSITION_KEY_z "$1"
}
run() {
  "$exe" --headless "$@" >"$dir/log" 2>&1 || { echo "the run failed:"; cat "$dir/log"; exit 1; }
}

# Standing still: where the player starts.
answer_consent "$dir/still" || exit 1
answer_consent "$dir/walked" || exit 1
run --seconds 9 --profile "$dir/still"
z0=$(saved_z "$dir/still")
# The map is in place after about 5 s; the stick is held forward for 3 s.
printf '%s\n' '{"t": 6.0, "joystick": [0.0, 1.0]}' '{"t": 9.0, "joystick": [0.0, 0.0]}' >"$dir/walk.jsonl"
run --seconds 10 --input "$dir/walk.jsonl" --profile "$dir/walked"
z1=$(saved_z "$dir/walked")
# The next start restores that place.
run --seconds 9 --profile "$dir/walked"
z2=$(saved_z "$dir/walked")

[ -n "$z0" ] && [ -n "$z1" ] && [ -n "$z2" ] || { echo "no saved position: '$z0' '$z1' '$z2'"; exit 1; }
awk -v a="$z0" -v b="$z1" -v c="$z2" 'BEGIN {
  if (b - a < 10) { printf "walked only %.2f m (from %.2f to %.2f)\n", b - a, a, b; exit 1 }
  d = c - b; if (d < 0) d = -d
  if (d > 0.5) { printf "restored at z %.2f, not %.2f\n", c, b; exit 1 }
}'
