#!/usr/bin/env bash
# The engine beside other genetic-algorithm libraries, per generation, on the
# same work: Griewank over [-600, 600]^dim, dim 2 and 10, 100 individuals,
# 1000 generations (DEAP 200: it is slower by far), each run timed inside the
# process from the first evaluation to the end, the fastest of 3 runs.
# Then the engine's peak memory over 1,000 and 100,000 generations.
#   ga/bench/bench_peers.sh [build directory, default build/x64]
# The peers (peers/: GAlib's simple GA, pagmo2's sga, DEAP's eaSimple) are
# installed here with apt-get when missing; the build directory is configured
# with -DBUILD_PEERS=ON and the C++ peers built there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/x64}")
source "$root/scripts/bench-peers.sh"
peer_packages time libga-dev libpagmo-dev python3-deap
build_peers "$build" ga_bench_run galib_simple pagmo_griewank
engine=$build/ga/bench/ga_bench_run
peers=$build/ga/bench/peers
deap=$root/ga/bench/peers/deap_easimple.py
# Griewank over [-600, 600]^dim, the fitness 1 / (1 + f) maximised, Gaussian
# steps of a fortieth of the width; DEAP with tournaments of 2.
griewank=(function=griewank low=-600 high=600 sigma=30 form=fitness seed=1)

# The smallest us_per_generation of 3 runs of a command line.
fastest() {
  local best="" line us
  for _ in 1 2 3; do
    line=$("$@")
    us=$(sed -n 's/.*us_per_generation=\([^ ]*\).*/\1/p' <<< "$line")
    if [ -z "$best" ] || awk "BEGIN { exit !($us < $best) }"; then best=$us; fi
  done
  echo "$best"
}
ratio() { awk "BEGIN { printf \"%.1f\", $1 / $2 }"; }

echo "## Time per generation, microseconds (100 individuals; fastest of 3)"
printf '%-5s %14s %14s %10s %10s %10s %8s %8s %8s\n' dim engine engine_shared galib pagmo deap \
  galib/e pagmo/e deap/e
for dim in 2 10; do
  e=$(fastest "$engine" "$dim" 100 1000 0)
  es=$(fastest "$engine" "$dim" 100 1000 1)
  g=$(fastest "$peers/galib_simple" "${griewank[@]}" dim="$dim" nbelems=100 nbgens=1000)
  p=$(fastest "$peers/pagmo_griewank" "$dim" 100 1000)
  d=$(fastest /usr/bin/python3 "$deap" "${griewank[@]}" dim="$dim" nbelems=100 nbgens=200 tournsize=2)
  printf '%-5s %14s %14s %10s %10s %10s %8s %8s %8s\n' "$dim" "$e" "$es" "$g" "$p" "$d" \
    "$(ratio "$g" "$e")" "$(ratio "$p" "$e")" "$(ratio "$d" "$e")"
done

echo
echo "## Peak memory of the engine (dim 10, 100 individuals, sharing on)"
printf '%-12s %12s\n' generations peak_kB
for gens in 1000 100000; do
  peak=$( { /usr/bin/time -v "$engine" 10 100 "$gens" 1 > /dev/null; } 2>&1 |
    sed -n 's/.*Maximum resident set size (kbytes): //p')
  printf '%-12s %12s\n' "$gens" "$peak"
done
