#!/usr/bin/env bash
# Whole runs of talvix: wall time and peak memory of the process (GNU time),
# and the boxes extracted per second of search, for a few typical settings.
#   talvix/bench/bench_runs.sh [build directory, default build/x64]
# Each run works in a fresh directory with an empty func.cfg; the driver
# talvix_bench_run is talvix without the banner's pause, reporting its work
# on standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/x64}" && pwd)
driver=$build/talvix/bench/talvix_bench_run
[ -x "$driver" ] || { echo "missing $driver: build the target talvix_bench_run" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (package time)" >&2; exit 2; }

runs=(
  "default|"
  "dim 3|-dim 3"
  "Rastrigin|-func 5"
  "Michalewicz, dim 4|-dim 4 -func 9 -low 0 -high 3.2"
  "formula|-func 0"
  "Michalewicz, dim 6|-dim 6 -func 9 -low 0 -high 3.2"
  "formula, fine|-func 0 -low -17 -high 23 -precx 0.0001 -precfx 1e-9"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/func.cfg"
printf '%-22s %10s %10s %12s %12s %12s\n' run wall peak_MB extractions search_s boxes/s
for run in "${runs[@]}"; do
  name=${run%%|*}
  read -r -a args <<< "${run#*|}"
  (cd "$work" && /usr/bin/time -v "$driver" "${args[@]}" > stdout 2> stderr) || {
    echo "$name: failed" >&2; cat "$work/stderr" >&2; continue; }
  wall=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$work/stderr")
  peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/stderr")
  work_line=$(grep '^extractions=' "$work/stderr")
  value() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<< "$work_line"; }
  printf '%-22s %10s %10.1f %12s %12s %12s\n' "$name" "$wall" "$(awk "BEGIN { print $peak_kb / 1024 }")" \
    "$(value extractions)" "$(value search_seconds)" "$(value extractions_per_second)"
done
