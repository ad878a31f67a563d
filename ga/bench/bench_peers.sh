#!/usr/bin/env bash
# The engine beside other genetic-algorithm libraries, per generation, on the
# same work: Griewank over [-600, 600]^dim, dim 2 and 10, 100 individuals,
# 1000 generations (DEAP 200: it is slower by far), each run timed inside the
# process from the first evaluation to the end, the fastest of 3 runs.
# Then the engine's peak memory over 1,000 and 100,000 generations.
#   ga/bench/bench_peers.sh [build directory, default build/x64]
# The peers (GAlib's simple GA, pagmo2's sga, DEAP's eaSimple) are installed
# here with apt-get when missing and built into build/bench-peers, outside
# the project's targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/x64}" && pwd)
engine=$build/ga/ga_bench_run
[ -x "$engine" ] || { echo "missing $engine: build the target ga_bench_run" >&2; exit 2; }

need=()
[ -x /usr/bin/time ] || need+=(time)
[ -f /usr/include/ga/GASimpleGA.h ] || need+=(libga-dev)
[ -f /usr/include/pagmo/algorithms/sga.hpp ] || need+=(libpagmo-dev)
/usr/bin/python3 -c 'import deap' 2>/dev/null || need+=(python3-deap)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

peers=$root/ga/bench/peers
out=$root/build/bench-peers
mkdir -p "$out"
g++ -O2 -o "$out/galib_griewank" "$peers/galib_griewank.cpp" -lga
g++ -std=c++17 -O2 -o "$out/pagmo_griewank" "$peers/pagmo_griewank.cpp" -lpagmo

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
  g=$(fastest "$out/galib_griewank" "$dim" 100 1000)
  p=$(fastest "$out/pagmo_griewank" "$dim" 100 1000)
  d=$(fastest /usr/bin/python3 "$peers/deap_griewank.py" "$dim" 100 200)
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
