#!/usr/bin/env bash
# Plays a short session of the sandbox in a real window, as a player would, and records it:
#   record_session.sh FOLDER EMBERKNIGHT
# A virtual display (Xvfb) holds the window; xdotool holds Right, jumps and lets go. The
# recording is FOLDER/session.txt, the game's messages FOLDER/game.txt.
set -u
here=$(cd "$(dirname "$0")" && pwd)
cd "$1"
source "$here/window_display.sh"
"$2" play --scene 5 --prefs "$1/prefs.db" --record "$1/session.txt" 2>game.txt &
game=$!
xdotool search --sync --name Emberknight >/dev/null
sleep 0.5
xdotool keydown Right; sleep 1; xdotool key space; sleep 0.6; xdotool keyup Right; sleep 0.3
kill -TERM $game
wait $game
