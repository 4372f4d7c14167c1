#!/bin/bash
# Each level scene's frame in a window, on two cores, beside the 60 fps budget. Opens each
# scene through the loading screen, lets the load settle on its ropes, then runs FRAMES unpaced
# frames with the start panel up and prints the game's own frame times (--frame-stats).
#   bench/frame/window_frames.sh BINARY [FRAMES]
# Runs under xvfb-run; CORES (0,1) picks the cores, SCENES the scenes.
set -euo pipefail
binary=${1:?usage: window_frames.sh BINARY [FRAMES]}
frames=${2:-300}
cores=${CORES:-0,1}
scenes=${SCENES:-"Scene_1 Scene_2 Scene_3 Scene_4 Scene_5 Scene_6 Scene_7 Bonus_1 Bonus_2 Bonus_3"}
# The loading screen (about 3.4 s) and the load's first swing, in frames at 60 per second.
settle=300
budget_ms=16.67

printf '%-8s %7s %7s %7s %7s   %s\n' scene mean median p99 worst "budget ${budget_ms} ms (60 fps), p99 within it"
for scene in $scenes; do
    data=$(mktemp -d "${TMPDIR:-/tmp}/pl_frame_bench.XXXXXX")
    line=$(taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x1400x24" "$binary" --scene "$scene" --fast \
        --frames $((settle + frames)) --frame-stats --frame-stats-skip "$settle" --data-dir "$data" 2>/dev/null |
        grep '^frame-stats' || true)
    rm -rf "$data"
    if [ -z "$line" ]; then
        printf '%-8s %s\n' "$scene" "no figures (run failed)"
        continue
    fi
    get() { sed -n "s/.* $1=\([0-9.]*\)ms.*/\1/p" <<<"$line"; }
    mean=$(get mean) median=$(get median) p99=$(get p99) worst=$(get worst)
    verdict=$(awk -v p="$p99" -v b="$budget_ms" 'BEGIN { print (p <= b) ? "ok" : "OVER" }')
    printf '%-8s %7s %7s %7s %7s   %s\n' "$scene" "$mean" "$median" "$p99" "$worst" "$verdict"
done
