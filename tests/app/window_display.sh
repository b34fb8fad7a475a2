# Sourced by the windowed sessions: a virtual display of the game's size of its own (Xvfb),
# ended with the session, and the game set to open its window there.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>display.txt >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s display.txt ] && break; sleep 0.1; done
export DISPLAY=":$(cat display.txt)" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# The X11 and D-Bus libraries under SDL's window keep allocations past exit; a sanitized build
# would fail on them. The game's own code is leak-checked by the window tests on SDL's dummy driver.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
