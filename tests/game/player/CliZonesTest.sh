#!/bin/sh
# The test zones' scene: a player walked through its zones under a scripted joystick gets an
# enter, stay pulses and an exit from each zone it crosses, and the delayed trigger's enter and
# exit. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/player-zones-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT

# Straight ahead from the start, through zone B and zone C, then standing still past them.
printf '%s\n' '{"t": 1.0, "joystick": [0.0, 1.0]}' '{"t": 4.0, "joystick": [0.0, 0.0]}' >"$dir/walk.jsonl"
"$exe" --headless --scene "Test Zones" --seconds 6 --input "$dir/walk.jsonl" --profile "$dir/profile" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; cat "$dir/log"; exit 1; }

fail=0
for line in "Zone Test Zone B: trigger enter" "Zone Test Zone B: enter" "Zone Test Zone B: stay 1" \
            "Zone Test Zone B: exit after" "Zone Test Zone B: trigger exit" \
            "Zone Test Zone C: enter" "Zone Test Zone C: stay 1" "Zone Test Zone C: exit after"; do
  grep -q "^$line" "$dir/log" || { echo "missing: $line"; fail=1; }
done
# Zone A stands aside of the walk.
if grep -q "Zone Test Zone A" "$dir/log"; then echo "zone A reported a walk that missed it"; fail=1; fi
[ "$fail" = 0 ] || { echo "the log:"; cat "$dir/log"; exit 1; }
