#!/usr/bin/env bash
# Installs what is missing, builds the x86-64, i386 and sanitizer flavours and
# runs every test of each, then a short fuzzing session.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
status=0
for flavour in x64 i386 asan; do
  echo "== $flavour"
  bash scripts/build.sh "$flavour"
  (cd "build/$flavour" && ctest --output-on-failure -j "$(nproc)") || status=1
done
if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz"
  bash scripts/fuzz.sh 60 || status=1
fi
exit $status
