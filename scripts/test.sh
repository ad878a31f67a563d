#!/usr/bin/env bash
# Installs what is missing, builds the x86-64, i386 and sanitizer flavours and
# runs every test of each, then a short fuzzing session of the formula
# language. Prints CTest's summary of each flavour at the end.
#
# On a kernel that cannot execute 32-bit programs the i386 flavour is still
# built, but its tests are reported as not run (with the kernel's answer)
# instead of failing the command. Whether 32-bit programs run is found by
# running one test program of the i386 build: only a refusal with "Exec format
# error" (ENOEXEC) counts; any other trouble runs the tests, which then fail.
# To try that path on a machine that does run 32-bit programs, set
#   TEST_I386_UNRUNNABLE=1 bash scripts/test.sh
# which probes with a file that no kernel executes instead.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1

# Prints the kernel's refusal when the programs of build/i386 cannot be
# executed here, nothing when they can.
i386_refusal() {
  local probe=build/i386/platform/platform_test
  if [ "${TEST_I386_UNRUNNABLE:-}" = 1 ]; then
    probe=build/i386/not-a-program
    printf '\177ELF\003\001\001' > "$probe"  # an ELF class that no kernel knows
    chmod +x "$probe"
  fi
  local answer
  answer=$("$probe" --gtest_list_tests 2>&1 >/dev/null)
  if [ $? -eq 126 ] && grep -q "Exec format error" <<< "$answer"; then
    echo "$answer"
  fi
}

status=0
summary=()
for flavour in x64 i386 asan; do
  echo "== $flavour"
  if ! bash scripts/build.sh "$flavour"; then
    summary+=("$flavour: build failed"); status=1; continue
  fi
  if [ "$flavour" = i386 ]; then
    refusal=$(i386_refusal)
    if [ -n "$refusal" ]; then
      echo "$refusal"
      echo "i386: built; tests not run: this kernel cannot execute 32-bit programs"
      summary+=("i386: built; tests NOT RUN: this kernel cannot execute 32-bit programs (Exec format error)")
      continue
    fi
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
