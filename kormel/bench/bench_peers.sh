#!/usr/bin/env bash
# kormel's simplex beside the same method in GSL (nmsimplex2), NLopt
# (LN_NELDERMEAD) and scipy (fmin), on the same problems, start points, edge
# length and stopping tolerance.
#   kormel/bench/bench_peers.sh [build directory, default build/x64] [benchmark options]
# The peers' libraries are installed here (apt-get, as root) when missing;
# the build directory is configured with -DBUILD_PEERS=ON and the peers
# (bench/peers/) built there. No product target links them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/x64}")
[ $# -gt 0 ] && shift
source "$root/scripts/bench-peers.sh"
peer_packages libgsl-dev libnlopt-dev python3-scipy python3-numpy
build_peers "$build" simplex_bench gsl_nmsimplex2_bench nlopt_neldermead_bench
bench=$build/kormel/bench

for program in "$bench/simplex_bench" "$bench/peers/gsl_nmsimplex2_bench" \
  "$bench/peers/nlopt_neldermead_bench"; do
  "$program" --benchmark_min_time=1 "$@"
done
echo
# The Debian interpreter, where python3-scipy is installed.
"$bench/simplex_bench" --start-points | /usr/bin/python3 "$root/kormel/bench/peers/scipy_fmin.py"
