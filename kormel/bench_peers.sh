#!/usr/bin/env bash
# kormel's simplex beside the same method in GSL (nmsimplex2), NLopt
# (LN_NELDERMEAD) and scipy (fmin), on the same problems, start points, edge
# length and stopping tolerance.
#   kormel/bench_peers.sh [build directory, default build/x64] [benchmark options]
# The peers are installed here (apt-get, as root) and linked only into the
# benchmark this script compiles in a temporary directory; no target of the
# project's build uses them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/x64}" && pwd)
[ $# -gt 0 ] && shift

peers=(libgsl-dev libnlopt-dev python3-scipy python3-numpy libbenchmark-dev)
if ! dpkg -s "${peers[@]}" >/dev/null 2>&1; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${peers[@]}"
fi

cmake --build "$build" --target kormel_simplex objective formula platform
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -DNDEBUG -DKORMEL_BENCH_PEERS -I"$root" \
  "$root/kormel/simplex_bench.cpp" \
  "$build/kormel/libkormel_simplex.a" "$build/objective/libobjective.a" "$build/formula/libformula.a" "$build/platform/libplatform.a" \
  -lbenchmark -lgsl -lgslcblas -lnlopt -lpthread -o "$work/simplex_peers_bench"

"$work/simplex_peers_bench" --benchmark_min_time=1 "$@"
echo
# The Debian interpreter, where python3-scipy is installed.
"$work/simplex_peers_bench" --start-points | /usr/bin/python3 "$root/kormel/bench_scipy.py"
