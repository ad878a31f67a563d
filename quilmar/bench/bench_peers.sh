#!/usr/bin/env bash
# quilmar's cost per step beside GSL's simulated annealing (gsl_siman_solve)
# with a comparable Gaussian move and acceptance on the same Griewank
# fitness, in dimensions 2 and 10, GSL's Gaussian deviates by its polar
# method and by its ziggurat; then whole runs of the program.
#   quilmar/bench/bench_peers.sh [build directory, default build/x64] [benchmark options]
# GSL is installed here (apt-get, as root) when missing; the build directory
# is configured with -DBUILD_PEERS=ON and the peer (bench/peers/) built
# there. No product target links it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/x64}")
[ $# -gt 0 ] && shift
source "$root/scripts/bench-peers.sh"
peer_packages libgsl-dev
build_peers "$build" quilmar quilmar_bench gsl_siman_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== quilmar: a step, the objective alone, a step on a constant objective"
"$build/quilmar/bench/quilmar_bench" --benchmark_min_time=1 "$@"
echo
echo "== GSL gsl_siman_solve: the same three, the steps with each Gaussian"
"$build/quilmar/bench/peers/gsl_siman_bench" --benchmark_min_time=1 "$@"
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
