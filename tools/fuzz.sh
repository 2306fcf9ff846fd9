#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60). A crash, a hang of
# more than 20 s on one input or running out of memory fails; what found it is left in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
tools/setup-debian.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

declare -A corpus=([fuzz_level_file]=level [fuzz_level_board]=level [fuzz_data_tables]=data
                   [fuzz_script]=script [fuzz_service_answers]=services)
status=0
for target in fuzz_level_file fuzz_level_board fuzz_data_tables fuzz_script fuzz_service_answers; do
    # New inputs grow a scratch copy; the seeds in the repository stay as they are.
    work="build/fuzz/corpus/$target"
    findings="build/fuzz/findings/$target"
    mkdir -p "$work" "$findings"
    echo "fuzz: $target for ${seconds}s"
    if ! "build/fuzz/fuzz/$target" "$work" "fuzz/corpus/${corpus[$target]}" \
            -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
            -artifact_prefix="$findings/" -print_final_stats=1 2>"build/fuzz/$target.log"; then
        echo "fuzz: $target failed; see build/fuzz/$target.log and $findings" >&2
        status=1
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build/fuzz/$target.log" || true
done
exit $status
