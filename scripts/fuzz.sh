#!/usr/bin/env bash
# Builds the fuzz flavour (clang, libFuzzer, ASan, UBSan) and fuzzes the
# formula language for the given number of seconds.
#   scripts/fuzz.sh SECONDS
# Exits 0 when the fuzzer found nothing, non-zero on a crash, a sanitizer
# report or a hang; the input that caused it is kept in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/build.sh fuzz expr_fuzz
work=build/fuzz/fuzz-work
mkdir -p "$work/corpus" build/fuzz/artifacts
# New inputs go to the work corpus; the committed seeds are only read.
exec build/fuzz/formula/expr_fuzz "$work/corpus" formula/fuzz_corpus \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1
