#!/bin/sh
# The game from the command line on a fresh profile: boot, "World", then the first map, in that
# order, and the stored map index afterwards. $1: the aquarium executable.
set -u
exe="$1"
dir=$(mktemp -d /tmp/flow-cli-XXXXXX) || exit 1
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../support/profile.sh"

answer_consent "$dir" || exit 1
log=$("$exe" --headless --seconds 12 --profile "$dir" 2>&1) || { echo "the run failed:"; echo "$log"; exit 1; }
scenes=$(printf '%s\n' "$log" | grep -o 'Loaded scene: .*' | tr '\n' '|')
if [ "$scenes" != "Loaded scene: Boot|Loaded scene: World|Loaded scene: Map 0|" ]; then
  echo "scenes loaded: $scenes"
  exit 1
fi

dump=$("$exe" prefs dump --profile "$dir" 2>&1) || { echo "prefs dump failed: $dump"; exit 1; }
flat=$(printf '%s' "$dump" | tr -d ' \n')
case "$flat" in
  *'"CURRENT_MAP":{"type":"int","value":0}'*) ;;
  *) echo "no CURRENT_MAP = 0 in: $dump"; exit 1 ;;
esac
