#!/usr/bin/env bash
# The balance report: the bots play every level in the release build; writes docs/balance.svg (the win-rate
# curve of each bot) and docs/balance.md (the command, its time, the tables and how far each level of the
# "aim" bot lies from the smooth curve through them). Arguments: runs per level (20) and seed (1).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
seed="${2:-1}"
tools/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tarrow >/dev/null
mkdir -p docs
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

aim="build/release/tarrow --headless --simulate --levels 1-50 --runs $runs --seed $seed"
others="$aim --bot lowest,random"
plot="$aim --bot aim,lowest,random --plot docs/balance.svg"
start=$(date +%s%N)
$aim > "$out/aim.txt"
seconds=$(( ($(date +%s%N) - start + 500000000) / 1000000000 ))
$others > "$out/others.txt"
# The picture holds all three; its run repeats the aim bot's, which plays the same for the same seed.
$plot > /dev/null

# Least squares of the win rates (column 4) on a quadratic in the level (column 1): the smooth curve, and
# each level's distance from it.
fit=$(awk '
function det(a11, a12, a13, a21, a22, a23, a31, a32, a33) {
    return a11 * (a22 * a33 - a23 * a32) - a12 * (a21 * a33 - a23 * a31) + a13 * (a21 * a32 - a22 * a31)
}
BEGIN { n = 0 }
$1 ~ /^[0-9]+$/ { x[n] = $1; y[n] = $4 + 0; n++ }
END {
    for (i = 0; i < n; i++) {
        t = x[i]; s0 += 1; s1 += t; s2 += t * t; s3 += t * t * t; s4 += t * t * t * t
        b0 += y[i]; b1 += t * y[i]; b2 += t * t * y[i]
    }
    d = det(s0, s1, s2, s1, s2, s3, s2, s3, s4)
    c0 = det(b0, s1, s2, b1, s2, s3, b2, s3, s4) / d
    c1 = det(s0, b0, s2, s1, b1, s3, s2, b2, s4) / d
    c2 = det(s0, s1, b0, s1, s2, b1, s2, s3, b2) / d
    for (i = 0; i < n; i++) {
        off = y[i] - (c0 + c1 * x[i] + c2 * x[i] * x[i])
        if (off < 0) off = -off
        if (off > worst) { worst = off; at = x[i] }
    }
    printf "The smooth curve through the \"aim\" bot'"'"'s win rates (least squares, quadratic in the level) "
    printf "runs from %.0f %% at level %d to %.0f %% at level %d; the level furthest from it is level %d, %.1f points off.\n",
        c0 + c1 * x[0] + c2 * x[0] * x[0], x[0], c0 + c1 * x[n - 1] + c2 * x[n - 1] * x[n - 1], x[n - 1], at, worst
}' "$out/aim.txt")

{
    echo "# Balance report"
    echo
    echo "Made by \`tools/balance.sh $runs $seed\`, which runs, in the release build:"
    echo
    echo '```'
    echo "$aim"
    echo "$others"
    echo "$plot"
    echo '```'
    echo
    echo "The first command, the \"aim\" bot over the fifty levels, took $seconds s (one process, on a shared machine of $(nproc) cores)."
    echo
    echo "$fit"
    echo
    echo '![win rate per level](balance.svg)'
    echo
    echo '## The "aim" bot'
    echo
    echo '```'
    cat "$out/aim.txt"
    echo '```'
    echo
    echo '## The "lowest" and "random" bots'
    echo
    echo '```'
    cat "$out/others.txt"
    echo '```'
} > docs/balance.md
echo "$fit"
