#!/usr/bin/env bash
# Installs what is missing, builds the x86-64, i386 and sanitizer flavours and
# runs every test of each, then a short fuzzing session of the formula
# language. Prints CTest's summary of each flavour at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1
status=0
summary=()
for flavour in x64 i386 asan; do
  echo "== $flavour"
  if ! bash scripts/build.sh "$flavour"; then
    summary+=("$flavour: build failed"); status=1; continue
  fi
  log=build/$flavour/ctest.log
  (cd "build/$flavour" && ctest --output-on-failure -j "$(nproc)") 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  summary+=("$flavour: $(grep -E 'tests passed' "$log" | tail -n 1)")
done
echo "== fuzz"
if bash scripts/fuzz.sh 60 > build/fuzz.log 2>&1; then
  summary+=("fuzz: $(grep -E '^Done [0-9]+ runs' build/fuzz.log | tail -n 1), no finding")
else
  tail -n 40 build/fuzz.log
  summary+=("fuzz: FAILED (see build/fuzz.log)"); status=1
fi
echo
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $status
