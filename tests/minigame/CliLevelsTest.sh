#!/bin/sh
# The shipped level table is exactly what the level tool makes: the tool is deterministic and
# nobody edited the table by hand.
set -eu
tool="$1"
shipped="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" --out "$dir/levels.asset.json" > "$dir/out.txt"
grep -q "^   28" "$dir/out.txt"
cmp "$dir/levels.asset.json" "$shipped"
