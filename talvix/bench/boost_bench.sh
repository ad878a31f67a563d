#!/usr/bin/env bash
# talvix's search against a small branch and bound on Boost.Interval
# (bench/peers/boost_bnb.cpp: Boost's fast policy, the rounding mode set
# upward once per box, a plain heap), on the same cases with the same numbers
# of extractions (checked). talvix keeps its recent sine and cosine
# enclosures (interval/recent_enclosures.hpp) and has no switch for that, so
# the peer runs twice: without a cache, and with the same cache. Prints the
# fastest search time of each over the repeats, taken in turn so that all
# three see the same load, and the ratios talvix / Boost and talvix / Boost
# with the cache (the fair one).
#   talvix/bench/boost_bench.sh [build directory, default build/x64] [repeats, default 3]
# TALVIX_DRIVER=<path> times another talvix_bench_run (an older build, say).
# Installs the Boost headers (libboost-dev) with apt-get when missing and
# configures the build directory with -DBUILD_PEERS=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/x64}")
repeats=${2:-3}
source "$root/scripts/bench-peers.sh"
peer_packages libboost-dev
build_peers "$build" boost_bnb talvix_bench_run
talvix=${TALVIX_DRIVER:-$build/talvix/bench/talvix_bench_run}
boost=$build/talvix/bench/peers/boost_bnb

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
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }

printf '%-62s %12s %9s %9s %9s %8s %8s\n' case extractions talvix_s boost_s cached_s \
  t/boost t/cached
for c in "${cases[@]}"; do
  read -r dim func low high precx precfx <<< "$c"
  t_times=(); b_times=(); c_times=()
  for ((r = 0; r < repeats; r++)); do
    (cd "$work" && "$talvix" -dim "$dim" -func "$func" -low "$low" -high "$high" -precx "$precx" \
       -precfx "$precfx" > /dev/null 2> talvix.err)
    (cd "$work" && "$boost" "$dim" "$func" "$low" "$high" "$precx" "$precfx" > /dev/null 2> boost.err)
    (cd "$work" && "$boost" "$dim" "$func" "$low" "$high" "$precx" "$precfx" cache > /dev/null \
       2> cached.err)
    t_times+=("$(field search_seconds "$work/talvix.err")")
    b_times+=("$(field search_seconds "$work/boost.err")")
    c_times+=("$(field search_seconds "$work/cached.err")")
  done
  t_count=$(field extractions "$work/talvix.err")
  for peer in boost cached; do
    count=$(field extractions "$work/$peer.err")
    [ "$t_count" = "$count" ] ||
      { echo "extractions differ on '$c': talvix $t_count, $peer $count" >&2; exit 1; }
  done
  t=$(printf '%s\n' "${t_times[@]}" | fastest)
  b=$(printf '%s\n' "${b_times[@]}" | fastest)
  k=$(printf '%s\n' "${c_times[@]}" | fastest)
  printf '%-62s %12s %9s %9s %9s %8s %8s\n' \
    "-dim $dim -func $func -low $low -high $high -precx $precx -precfx $precfx" \
    "$t_count" "$t" "$b" "$k" "$(ratio "$t" "$b")" "$(ratio "$t" "$k")"
done
