#!/bin/sh
# Tests that need a real window, on a bare X server (no window manager, where a fullscreen
# request changes nothing on the screen): starts Xvfb on a free display and runs the tests of
# the filter there, exactly one of which must run. Skipped (77) where Xvfb is not installed or
# does not start.
# $1: a GoogleTest executable; $2: the filter.
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
exe="$1"
filter="$2"
dir=$(mktemp -d /tmp/bare-x-XXXXXX) || exit 1
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
i=0
while [ ! -s "$dir/display" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$dir/display" ] || { echo "Xvfb did not start (skipped):"; cat "$dir/xvfb.log"; exit 77; }
SDL_VIDEODRIVER=x11 AQUARIUM_TEST_X11_DISPLAY=":$(head -n 1 "$dir/display")" \
  "$exe" --gtest_filter="$filter" >"$dir/out" 2>&1
status=$?
cat "$dir/out"
[ "$status" -eq 0 ] || exit "$status"
grep -q "PASSED.* 1 test" "$dir/out" || { echo "the test did not run"; exit 1; }
