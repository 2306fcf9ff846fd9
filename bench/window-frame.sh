#!/bin/sh
# The processor time of one frame in a window: the program runs under Xvfb for 30 frames and for 330, five
# times each, and the difference of the two medians over 300 is printed, with the wall time a frame (the
# frame loop holds 60 a second, so that stays near 16.7 ms while a frame costs less).
# Without arguments it is level 2 at 540 x 960; any arguments replace `--level 2 --window 540x960`.
# RENDERER picks the renderer setting (auto, the default, accelerated or software).
# Usage: [RENDERER=software] bench/window-frame.sh [BUILD_DIR [ARGS...]]
set -e
build=$(realpath "${1:-build/release}")
[ $# -gt 0 ] && shift
renderer=${RENDERER:-auto}
args="--set renderer=$renderer ${*:---level 2 --window 540x960}"
data=$(mktemp -d)
xvfb-run -a -s "-screen 0 1080x1920x24" sh -c "
    for frames in 30 330; do
        for i in 1 2 3 4 5; do
            rm -rf '$data'/run && mkdir '$data'/run
            SDL_AUDIODRIVER=dummy /usr/bin/time -f \"\$frames %e %U %S\" -o '$data/one' '$build/tarrow' --data-dir '$data/run' $args --frames \$frames >/dev/null 2>&1
            cat '$data/one'
        done
    done" > "$data/runs"
# The median over the five runs of one frame count of EXPR, an awk expression over a run's line (frames,
# wall, user and system seconds), in ms; and how much it grows a frame from 30 frames to 330.
median() { awk -v f="$1" '$1 == f { print ('"$2"') * 1000 }' "$data/runs" | sort -n | sed -n 3p; }
per_frame() { echo "$(median 330 "$1") $(median 30 "$1")" | awk '{ print ($1 - $2) / 300 }'; }
printf "renderer %s: %.2f ms processor a frame, %.1f ms wall a frame (medians of five, 330 frames against 30)\n" \
    "$renderer" "$(per_frame '$3 + $4')" "$(per_frame '$2')"
rm -rf "$data"
