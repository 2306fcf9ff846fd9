#!/bin/sh
# Start to a frame in a window, and the memory it took: the program opened under Xvfb runs its frames and
# exits, ten times; the median wall time in ms, the median processor time of the program itself (user and
# system: it moves less with the machine's load than the wall time) and the median peak resident memory in
# MiB are printed.
# Without arguments it runs the start scene, loads the menu and draws its first frame (four frames in all);
# any arguments replace those, e.g. `--frames 1` for the first frame, `--level 1 --frames 2` for level 1.
# The exit is counted too, so the time is an upper bound. RENDERER picks the renderer setting (auto, the
# default, accelerated or software); an eleventh run says whether it loaded a GL library.
# Usage: [RENDERER=software] bench/menu-start.sh [BUILD_DIR [ARGS...]]
set -e
build=$(realpath "${1:-build/release}")
[ $# -gt 0 ] && shift
renderer=${RENDERER:-auto}
args="--set renderer=$renderer ${*:---frames 4}"
data=$(mktemp -d)
xvfb-run -a -s "-screen 0 1080x1920x24" sh -c "
    for i in 1 2 3 4 5 6 7 8 9 10; do
        rm -rf '$data'/run && mkdir '$data'/run
        start=\$(date +%s%N)
        SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M %U %S' -o '$data/rss' '$build/tarrow' --data-dir '$data/run' $args 2>/dev/null
        echo \$(( (\$(date +%s%N) - start) / 1000000 )) \$(awk '{ print \$1, (\$2 + \$3) * 1000 }' '$data/rss')
    done
    rm -rf '$data'/run && mkdir '$data'/run
    SDL_AUDIODRIVER=dummy LD_DEBUG=files '$build/tarrow' --data-dir '$data/run' $args 2>'$data/libs' >/dev/null || true" > "$data/runs"
gl=$(grep -q 'file=libGL' "$data/libs" && echo "GL loaded" || echo "no GL")
# The median of a column of the runs (ten lines), with its least and greatest.
median() { cut -d' ' -f"$1" "$data/runs" | sort -n | awk '{ v[NR] = $1 } END { print (v[5] + v[6]) / 2, v[1], v[NR] }'; }
set -- $(median 1) $(median 3) $(median 2)
printf "renderer %s (%s): " "$renderer" "$gl"
printf "runs 10, median %.1f ms, min %d, max %d; processor median %.0f ms; peak resident median %.1f MiB\n" \
    "$1" "$2" "$3" "$4" "$(echo "$7" | awk '{ print $1 / 1024 }')"
rm -rf "$data"
