#!/usr/bin/env bash
# Plays a short session of the sandbox in a real window, as a player would, and records it:
#   record_session.sh FOLDER EMBERKNIGHT
# A virtual display (Xvfb) holds the window; xdotool holds Right, jumps and lets go. The
# recording is FOLDER/session.txt, the game's messages FOLDER/game.txt.
set -u
cd "$1"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>display.txt >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s display.txt ] && break; sleep 0.1; done
export DISPLAY=":$(cat display.txt)" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# The X11 and D-Bus libraries under SDL's window keep allocations past exit; a sanitized build
# would fail on them. The game's own code is leak-checked by the window tests on SDL's dummy driver.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$2" play --scene 5 --prefs "$1/prefs.db" --record "$1/session.txt" 2>game.txt &
game=$!
xdotool search --sync --name Emberknight >/dev/null
sleep 0.5
xdotool keydown Right; sleep 1; xdotool key space; sleep 0.6; xdotool keyup Right; sleep 0.3
kill -TERM $game
wait $game
