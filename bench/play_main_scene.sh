#!/usr/bin/env bash
# The game with its `play` starting in the main scene instead of the loading screen, for the rig's story runs,
# whose scripts open a chapter in the first frame (as the game does once the loading screen lets the main scene
# in). HEARTLINE_BIN is the program; every other command goes to it unchanged.
set -euo pipefail
bin="${HEARTLINE_BIN:?set HEARTLINE_BIN to the heartline program}"
if [ "${1:-}" = play ]; then
  shift
  exec "$bin" play --scene Scenes/Main "$@"
fi
exec "$bin" "$@"
