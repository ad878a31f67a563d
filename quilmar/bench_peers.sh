#!/usr/bin/env bash
# quilmar's cost per step beside GSL's simulated annealing (gsl_siman_solve)
# with a comparable Gaussian move and acceptance on the same Griewank
# fitness, in dimensions 2 and 10; then whole runs of the program.
#   quilmar/bench_peers.sh [build directory, default build/x64] [benchmark options]
# GSL is installed here (apt-get, as root) and linked only into the peer
# benchmark this script compiles in a temporary directory; no target of the
# project's build uses it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/x64}" && pwd)
[ $# -gt 0 ] && shift

peers=(libgsl-dev libbenchmark-dev)
if ! dpkg -s "${peers[@]}" >/dev/null 2>&1; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${peers[@]}"
fi

cmake --build "$build" --target quilmar quilmar_bench objective formula platform
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -DNDEBUG -I"$root" "$root/quilmar/gsl_siman_bench.cpp" \
  "$build/objective/libobjective.a" "$build/formula/libformula.a" "$build/platform/libplatform.a" \
  -lbenchmark -lgsl -lgslcblas -lpthread -o "$work/gsl_siman_bench"

echo "== quilmar: a step, the objective alone, a step on a constant objective"
"$build/quilmar/quilmar_bench" --benchmark_min_time=1 "$@"
echo
echo "== GSL gsl_siman_solve: the same three"
"$work/gsl_siman_bench" --benchmark_min_time=1 "$@"
echo

# Whole runs of the program, reports to a file: steps per second over a few
# seconds after the one-second banner pause.
seconds=${QUILMAR_RUN_SECONDS:-5}
printf 'disp false\n' >"$work/func.cfg"
echo "== whole runs of quilmar for ${seconds} s (Griewank, report every 10000 steps)"
for dim in 2 10; do
  (cd "$work" && timeout -s INT "$seconds" "$build/quilmar/quilmar" -dim "$dim" -step 10000 >out) || true
  reports=$(grep -c '^fx=' "$work/out" || true)
  echo "dim $dim: $reports reports, about $((reports * 10000 / (seconds - 1))) steps per second"
done
