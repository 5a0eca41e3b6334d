#!/usr/bin/env bash
# fuzz.sh SECONDS: runs the fuzzers of build/fuzz side by side, and fails when one of them finds something.
# Their corpora, logs and findings are in build/fuzz/work, and each run goes on from the corpus of the last.
set -euo pipefail

seconds=$1
cd "$(dirname "$0")/../build/fuzz"
mkdir -p work
fuzz/write_seeds work

declare -A running
for target in compoundfile streams acquisition; do
  "fuzz/fuzz_$target" "work/$target" -max_total_time="$seconds" -malloc_limit_mb=256 -timeout=10 -len_control=0 \
    -artifact_prefix="work/$target-" &>"work/$target.log" &
  running[$target]=$!
done

status=0
for target in "${!running[@]}"; do
  if wait "${running[$target]}"; then
    echo "$target: $(tail -n 1 "work/$target.log")"
  else
    tail -n 60 "work/$target.log"
    echo "$target: FAILED. To repeat it, give build/fuzz/fuzz/fuzz_$target the input named above."
    status=1
  fi
done
exit $status
