#!/bin/sh
# Ten minutes of "Map 0" from a fresh profile, played by the autopilot through the tutorials (it
# taps through their speech and holes and follows their arrows): every step of the first-time
# chain before the counter is saved as done. $1: the aquarium executable.
set -u
exe="$1"
. "$(dirname "$0")/../../support/profile.sh"
dir=$(mktemp -d /tmp/tutorial-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
answer_consent "$dir/profile"

"$exe" --headless --autoplay --seconds 600 --ads none --profile "$dir/profile" >"$dir/log" 2>&1 ||
  { echo "the run failed:"; tail -n 50 "$dir/log"; exit 1; }

fail=0
# The identifiers of Templates/Map0/Tutorials, in the order of the chain.
for step in moving:f67c4cf7c8ac39ead68c5fdcd5d7e0f6 buy-zone:a7dc01f03f2b1ac9896c0e96cd4109e1 \
            catch:01e924fac1b41f53ab8e998a7c0b0ecd tank:d67f94615a86fbbd3b5e2044d0a12cad \
            hall-tour:7d07aba142190a241cf7400c9e76648a; do
  name=${step%%:*}
  id=${step#*:}
  done=$(int_of "IS_SHOWED_TUTORIAL$id" "$dir/profile")
  [ "$done" = 1 ] || { echo "the $name step is not done (IS_SHOWED_TUTORIAL$id = '$done')"; fail=1; }
done
grep -q "Complete catch fish tutorial" "$dir/log" || { echo "the catch tutorial never completed in the log"; fail=1; }
exit $fail
