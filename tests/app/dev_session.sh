#!/usr/bin/env bash
# A designer at work: the sandbox of a copy of the data folder runs in a window in `play --dev`
# while its files are saved: first a change check accepts, then one it refuses, then the mend.
#   dev_session.sh FOLDER EMBERKNIGHT       (FOLDER/data is the copy; the game's messages go to
#                                            FOLDER/game.txt, a line per step to FOLDER/steps.txt)
set -u
here=$(cd "$(dirname "$0")" && pwd)
cd "$1"
source "$here/window_display.sh"
"$2" play --dev --scene 5 --data "$1/data" --prefs "$1/prefs.db" 2>game.txt &
game=$!
xdotool search --sync --name Emberknight >/dev/null
sleep 0.5

# Waits for the game's messages to say `$1` for the `$2`th time: a change shows within a
# second (bench/DesignerToolsBench.cpp measures it); ten are room for a sanitized build on a
# busy machine.
seen() {
  for _ in $(seq 100); do
    [ "$(grep -c "$1" game.txt)" -ge "$2" ] && { echo "seen: $1 ($2)" >>steps.txt; return 0; }
    sleep 0.1
  done
  echo "not seen: $1 ($2)" >>steps.txt
}

scene=data/scenes/sandbox.json
cp "$scene" kept.json
printf '\n' >>"$scene"                 # saved again, still good
seen "reloaded scene 5" 1
printf '{"name": "Sandbox", "objects": [{"name": "Box", "position": "left"}]}' >"$scene"
seen "check refused the change" 1
cp kept.json "$scene"                  # mended
seen "reloaded scene 5" 2
kill -TERM $game
wait $game
