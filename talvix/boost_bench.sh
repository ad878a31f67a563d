#!/usr/bin/env bash
# talvix's search against a small branch and bound on Boost.Interval
# (talvix/boost_bnb.cpp: Boost's fast policy, the rounding mode set upward
# once per box, a plain heap), on the same cases with the same numbers of
# extractions (checked). Prints the fastest search time of each over the
# repeats, taken in turn so that both see the same load, and the ratio
# talvix / Boost.
#   talvix/boost_bench.sh [build directory, default build/x64] [repeats, default 3]
# TALVIX_DRIVER=<path> times another talvix_bench_run (an older build, say).
# Installs the Boost headers (libboost-dev) with apt-get when missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/x64}" && pwd)
repeats=${2:-3}
if [ ! -f /usr/include/boost/numeric/interval.hpp ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update && $sudo apt-get install -y libboost-dev
fi
[ -x "$build/talvix/boost_bnb" ] && [ -x "$build/talvix/talvix_bench_run" ] ||
  cmake --build "$build" --target boost_bnb talvix_bench_run
talvix=${TALVIX_DRIVER:-$build/talvix/talvix_bench_run}
boost=$build/talvix/boost_bnb

# dim func low high precx precfx
cases=(
  "2 1 -17 23 1e-6 1e-12"
  "4 1 -17 23 1e-4 1e-9"
  "6 1 -10 13 1e-2 1e-5"
  "4 5 0 3.2 1e-3 1e-6"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/func.cfg"
field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" "$2"; }
fastest() { sort -g | head -1; }

printf '%-38s %12s %10s %10s %8s\n' case extractions talvix_s boost_s ratio
for c in "${cases[@]}"; do
  read -r dim func low high precx precfx <<< "$c"
  t_times=(); b_times=()
  for ((r = 0; r < repeats; r++)); do
    (cd "$work" && "$talvix" -dim "$dim" -func "$func" -low "$low" -high "$high" -precx "$precx" \
       -precfx "$precfx" > /dev/null 2> talvix.err)
    (cd "$work" && "$boost" "$dim" "$func" "$low" "$high" "$precx" "$precfx" > /dev/null 2> boost.err)
    t_times+=("$(field search_seconds "$work/talvix.err")")
    b_times+=("$(field search_seconds "$work/boost.err")")
  done
  t_count=$(field extractions "$work/talvix.err")
  b_count=$(field extractions "$work/boost.err")
  [ "$t_count" = "$b_count" ] || { echo "extractions differ on '$c': talvix $t_count, Boost $b_count" >&2; exit 1; }
  t=$(printf '%s\n' "${t_times[@]}" | fastest)
  b=$(printf '%s\n' "${b_times[@]}" | fastest)
  printf '%-38s %12s %10s %10s %8.2f\n' "-dim $dim -func $func -low $low -high $high -precx $precx -precfx $precfx" \
    "$t_count" "$t" "$b" "$(awk "BEGIN { print $t / $b }")"
done
