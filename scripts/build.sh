#!/usr/bin/env bash
# Configures and builds one flavour into build/<flavour>.
#   scripts/build.sh x64|i386|asan|fuzz [ninja targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-x64}; shift || true
case "$flavour" in
  x64)  flags=() ;;
  i386) flags=(-DTARGET_I386=ON) ;;
  asan) flags=(-DSANITIZE=ON -DBUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
  fuzz) flags=(-DENABLE_FUZZING=ON -DBUILD_BENCHMARKS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "unknown flavour: $flavour (x64, i386, asan, fuzz)" >&2; exit 2 ;;
esac
dir=build/$flavour
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -- "$@"
