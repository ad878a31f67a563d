#!/usr/bin/env bash
# Installs what is missing, builds the x86-64, i386 and sanitizer flavours and
# runs every test of each, then a short fuzzing session of the formula
# language. Prints CTest's summary of each flavour at the end.
#
# On a kernel that cannot execute 32-bit programs, the i386 tests run under
# qemu-i386 (user-mode emulation; no binfmt registration): CTest starts every
# test program through it and the tests start the programs under test through
# it too. The emulator does not reproduce the x87 unit's transcendental
# instructions, so the tests that check their results (label
# x87_transcendental) are not run there; the summary names them. Whether
# 32-bit programs run is found by running one test program of the i386 build:
# only a refusal with "Exec format error" (ENOEXEC) counts; any other trouble
# runs the tests natively, which then fail. To try the emulated path on a
# machine that does run 32-bit programs, set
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

# Runs CTest in build/$1 with the remaining arguments, keeping a log; the
# command's status is CTest's.
run_ctest() {
  local dir=build/$1; shift
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" "$@") 2>&1 | tee "$dir/ctest.log"
  return "${PIPESTATUS[0]}"
}

# Configures build/i386 to start its programs through `$1` (empty: natively).
i386_emulator() {
  cmake -S . -B build/i386 -DCMAKE_CROSSCOMPILING_EMULATOR="$1" >/dev/null
}

status=0
summary=()
for flavour in x64 i386 asan; do
  stage_start=$SECONDS
  echo "== $flavour"
  if ! bash scripts/build.sh "$flavour"; then
    summary+=("$flavour: build failed"); status=1; continue
  fi
  if [ "$flavour" = i386 ] && refusal=$(i386_refusal) && [ -n "$refusal" ]; then
    echo "$refusal"
    echo "i386: this kernel cannot execute 32-bit programs; running the tests under qemu-i386"
    emulator=$(command -v qemu-i386) || { summary+=("i386: qemu-i386 missing"); status=1; continue; }
    i386_emulator "$emulator" || { summary+=("i386: configure failed"); status=1; continue; }
    run_ctest i386 -LE x87_transcendental || status=1
    mapfile -t left_out < <(cd build/i386 && ctest -N -L x87_transcendental | sed -n 's/^ *Test *#[0-9]*: //p')
    summary+=("i386 (emulated): $(grep -E 'tests passed' build/i386/ctest.log | tail -n 1); not run under emulation: ${#left_out[@]} tests that check x87 transcendental results (label x87_transcendental): ${left_out[*]} ($((SECONDS - stage_start)) s)")
    continue
  fi
  [ "$flavour" = i386 ] && { i386_emulator "" || { summary+=("i386: configure failed"); status=1; continue; }; }
  run_ctest "$flavour" || status=1
  summary+=("$flavour: $(grep -E 'tests passed' "build/$flavour/ctest.log" | tail -n 1) ($((SECONDS - stage_start)) s)")
done
echo "== fuzz"
stage_start=$SECONDS
if bash scripts/fuzz.sh 60 > build/fuzz.log 2>&1; then
  summary+=("fuzz: $(grep -E '^Done [0-9]+ runs' build/fuzz.log | tail -n 1), no finding ($((SECONDS - stage_start)) s)")
else
  tail -n 40 build/fuzz.log
  summary+=("fuzz: FAILED (see build/fuzz.log)"); status=1
fi
echo
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $status
