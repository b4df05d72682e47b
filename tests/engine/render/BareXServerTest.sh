#!/bin/sh
# The window on a bare X server (no window manager), where a fullscreen request changes nothing
# on the screen: starts Xvfb on a free display and runs the window's test there. Skipped (77)
# where Xvfb is not installed. $1: the test_engine_render executable.
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
exe="$1"
dir=$(mktemp -d /tmp/bare-x-XXXXXX) || exit 1
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
i=0
while [ ! -s "$dir/display" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$dir/display" ] || { echo "Xvfb did not start:"; cat "$dir/xvfb.log"; exit 1; }
AQUARIUM_TEST_X11_DISPLAY=":$(head -n 1 "$dir/display")" \
  "$exe" --gtest_filter='WindowTest.F11OnABareXServer*' >"$dir/out" 2>&1
status=$?
cat "$dir/out"
[ "$status" -eq 0 ] || exit "$status"
grep -q "PASSED.* 1 test" "$dir/out" || { echo "the window's test did not run"; exit 1; }
