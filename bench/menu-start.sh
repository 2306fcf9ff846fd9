#!/bin/sh
# Start to the menu's first frame in a window: the program opened under Xvfb runs the start scene, loads
# the menu and draws its first frame (four frames in all), then exits; ten runs, the median printed in ms.
# The exit is counted too, so the figure is an upper bound. Usage: bench/menu-start.sh [BUILD_DIR]
set -e
build=$(realpath "${1:-build/release}")
data=$(mktemp -d)
xvfb-run -a -s "-screen 0 1080x1920x24" sh -c "
    for i in 1 2 3 4 5 6 7 8 9 10; do
        start=\$(date +%s%N)
        SDL_AUDIODRIVER=dummy '$build/tarrow' --data-dir '$data' --frames 4 2>/dev/null
        echo \$(( (\$(date +%s%N) - start) / 1000000 ))
    done" | sort -n | awk '{ t[NR] = $1 } END { printf "runs %d, median %.1f ms, min %d, max %d\n", NR, (t[5] + t[6]) / 2, t[1], t[NR] }'
rm -rf "$data"
