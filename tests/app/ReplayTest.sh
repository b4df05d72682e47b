#!/bin/sh
# Runs are reproducible: the same seed and input give byte-identical saved profiles, and a run's
# recording (--record) replays (--input) to the same profile, also a run of the autopilot replayed
# without it. The seed and the clock are fixed: the calendar saves the date of the start.
# $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/replay-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../support/profile.sh"

# The map is in place after about 5 s; the stick then steers for a while.
printf '%s\n' '{"t": 6.0, "joystick": [0.3, 1.0]}' '{"t": 7.5, "joystick": [-1.0, 0.0]}' \
  '{"t": 8.2, "joystick": [0.0, -0.6]}' '{"t": 9.0, "joystick": [0.0, 0.0]}' >"$dir/steer.jsonl"

run() {  # profile, then extra arguments
  p="$1"
  shift
  # A scripted player has the consent stored first; the autopilot taps its answer, and its
  # recording keeps the tap.
  if [ "${answered:-yes}" = yes ]; then answer_consent "$dir/$p" || exit 1; fi
  "$exe" --headless --seconds "${seconds:-11}" --seed 7 --clock 2027-03-01T10:00:00 --profile "$dir/$p" "$@" >"$dir/$p.log" 2>&1 ||
    { echo "run $p failed:"; cat "$dir/$p.log"; exit 1; }
  "$exe" prefs dump --profile "$dir/$p" >"$dir/$p.json" || { echo "no dump of $p"; exit 1; }
}

run a --input "$dir/steer.jsonl" --record "$dir/recorded.jsonl"
run b --input "$dir/steer.jsonl"
run c --input "$dir/recorded.jsonl"

cmp -s "$dir/a.json" "$dir/b.json" || { echo "same seed and input, different profiles:"; diff "$dir/a.json" "$dir/b.json"; exit 1; }
cmp -s "$dir/a.json" "$dir/c.json" || { echo "the replay differs from its recording:"; diff "$dir/a.json" "$dir/c.json"; exit 1; }
# The runs did move the player: a profile that saved nothing would match trivially.
grep -q PLAYER_LAST_POSITION_KEY_z "$dir/a.json" || { echo "the run saved no position"; cat "$dir/a.json"; exit 1; }
[ -s "$dir/recorded.jsonl" ] || { echo "the recording is empty"; exit 1; }
# Two minutes of the autopilot: buying, catching, delivering, collecting.
seconds=120
answered=no
run d --autoplay --record "$dir/auto.jsonl"
run e --autoplay
run f --input "$dir/auto.jsonl"
cmp -s "$dir/d.json" "$dir/e.json" || { echo "two autopilot runs of one seed differ:"; diff "$dir/d.json" "$dir/e.json"; exit 1; }
cmp -s "$dir/d.json" "$dir/f.json" || { echo "the autopilot's recording replays differently:"; diff "$dir/d.json" "$dir/f.json"; exit 1; }
grep -q '"MAP_COIN_USED"' "$dir/d.json" || { echo "the autopilot bought nothing in two minutes"; exit 1; }
echo "autopilot replay matches: $(wc -l <"$dir/auto.jsonl") recorded lines"
echo "replays match: $(wc -l <"$dir/recorded.jsonl") recorded lines, $(wc -c <"$dir/a.json") bytes of profile"
