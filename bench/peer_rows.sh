#!/usr/bin/env bash
# The performance rows measured beside the peer engines in one run, with a release build:
#   stepping and opening a chapter (200 / 2,000 / 20,000 lines) beside inkjs's warm and cold figures,
#   start to first frame and peak memory beside Ren'Py's (the first-frame probe under Xvfb),
#   headless peak memory of the shipped chapter 1 and the save latency beside their limits,
#   and the window's peak memory on the title beside the same after playing chapter 1 with the mouse (its limit).
#
#   PEERS=<peers rig folder> bash bench/peer_rows.sh [stepping|window|limits|window-chapter]...
#   (default: the first three; limits and window-chapter need no rig, window-chapter needs xvfb-run)
#   HL_MODE=logic steps with the story logic alone (no frames); the default plays with a player's taps.
#
# PEERS is the rig of side-by-side measurements kept beside the project (its README gives its setup); its
# results go to $PEERS_WORK/results (default build/peers/results). Run from the project's root.
set -euo pipefail
need_peers() { : "${PEERS:?set PEERS to the peers rig folder}"; }
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export HL_BIN="${HL_BIN:-$ROOT/build/release/app/heartline}" HL_ASSETS="${HL_ASSETS:-$ROOT/assets}"
export PEERS_WORK="${PEERS_WORK:-$ROOT/build/peers}"
BENCH="$(dirname "$(dirname "$HL_BIN")")/bench"
rows=("$@"); [ ${#rows[@]} -gt 0 ] || rows=(stepping window limits)

for row in "${rows[@]}"; do
  case "$row" in
    stepping)  # lines/s and load time, ours and inkjs's, in the same run; play starts in the main scene
      need_peers
      HEARTLINE_BIN="$HL_BIN" HL_BIN="$ROOT/bench/play_main_scene.sh" \
        OUR_STORY_CMD="bash $PEERS/ours/story_cmd.sh" INK_LINES="${INK_LINES:-200,2000,20000}" RUNS="${RUNS:-5}" \
        taskset -c 0-5 bash "$PEERS/inkjs/bench.sh"
      ;;
    window)  # first frame and peak RSS over launch and 10 s on the title, ours and Ren'Py's
      need_peers
      bash "$PEERS/ours/run_renpy.sh"
      ;;
    limits)
      echo "-- headless play of the shipped chapter 1: peak RSS (limit 25 MiB)"
      home="$(mktemp -d)"; trap 'rm -rf "$home"' EXIT
      printf 'frames 1\ncall Controllers ChapterControl.StartChapter 0\nplay-chapter\nexpect-key chapterUnlocked1 1\n' \
        >"$home/one.script"
      /usr/bin/time -v -o "$home/time.txt" "$HL_BIN" play --headless --scene Scenes/Main --data-dir "$home/data" \
        --script "$home/one.script" >/dev/null
      awk '/Maximum resident/{printf "  peak_rss_mib=%.1f limit_mib=25 ratio=%.2f\n", $6/1024, $6/1024/25}' "$home/time.txt"
      echo "-- settings store: single saves (limit p99 1 ms)"
      "$BENCH/save_latency_bench" --dir="${SAVE_DIR:-$ROOT/build}"
      ;;
    window-chapter)  # peak RSS of the window: 12 s on the title, then chapter 1 played with the mouse (limit 1.2)
      work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
      win=(env SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" taskset -c "${HL_CPUS:-0-5}")
      peak() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$1" | awk '{printf "%.1f", $1/1024}'; }
      titles=() chapters=()
      for i in $(seq "${RSS_RUNS:-3}"); do
        rm -rf "$work/data"
        (cd "$work" && "${win[@]}" /usr/bin/time -v -o "$work/title.txt" "$HL_BIN" play --data-dir "$work/data" \
          --seconds 12 >/dev/null 2>&1)
        rm -rf "$work/data"
        (cd "$work" && "${win[@]}" /usr/bin/time -v -o "$work/chapter.txt" "$HL_BIN" play --data-dir "$work/data" \
          --script "$ROOT/tests/window/chapter-one.script" >"$work/chapter.log" 2>&1) ||
          { echo "  the chapter's script failed:"; tail -3 "$work/chapter.log"; exit 1; }
        titles+=("$(peak "$work/title.txt")"); chapters+=("$(peak "$work/chapter.txt")")
        echo "  run $i: title_mib=${titles[-1]} chapter_mib=${chapters[-1]}"
      done
      python3 -c 'import sys,statistics as s; n=len(sys.argv)//2; t=s.median(map(float,sys.argv[1:n+1])); c=s.median(map(float,sys.argv[n+1:]))
print("  peak RSS, title %.1f MiB, after chapter 1 %.1f MiB: ratio %.2f (limit 1.2)" % (t, c, c/t))' \
        "${titles[@]}" "${chapters[@]}"
      ;;
    *) echo "unknown row $row (stepping, window, limits, window-chapter)" >&2; exit 64 ;;
  esac
done
