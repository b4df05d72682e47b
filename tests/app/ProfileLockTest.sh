#!/bin/sh
# Two games on one profile: the second is refused with a message naming the first, and once the
# first is killed (no clean exit) the profile is free again. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/profile-lock-XXXXXX) || exit 1
first=""
trap '[ -n "$first" ] && kill -KILL "$first" 2>/dev/null; rm -rf "$dir"' EXIT
profile="$dir/profile"

"$exe" --headless --seconds 100000 --profile "$profile" >"$dir/first.log" 2>&1 &
first=$!
# The first holds the profile once its process number is in the lock file.
tries=0
until [ "$(cat "$profile/profile.lock" 2>/dev/null)" = "$first" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 200 ] || { echo "the first game never took the profile"; cat "$dir/first.log"; exit 1; }
  kill -0 "$first" 2>/dev/null || { echo "the first game ended:"; cat "$dir/first.log"; exit 1; }
  sleep 0.05
done

"$exe" --headless --seconds 1 --profile "$profile" >"$dir/second.log" 2>&1
code=$?
[ "$code" -ne 0 ] || { echo "a second game ran on a profile in use"; cat "$dir/second.log"; exit 1; }
grep -q "The profile $profile is in use by another game (process $first)" "$dir/second.log" ||
  { echo "the second game did not say why it stopped:"; cat "$dir/second.log"; exit 1; }

kill -KILL "$first"
wait "$first" 2>/dev/null
first=""
"$exe" --headless --seconds 1 --profile "$profile" >"$dir/third.log" 2>&1 ||
  { echo "the profile stayed locked after its game was killed:"; cat "$dir/third.log"; exit 1; }
echo "one game at a time on a profile"
