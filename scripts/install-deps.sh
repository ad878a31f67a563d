#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need,
# for the x86-64 build and the i386 build. Safe to run again: it installs only
# what is missing.
set -euo pipefail

native=(
  build-essential cmake ninja-build g++-multilib
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libmpfr-dev libgmp-dev libboost-dev
  bison libx11-dev
  xvfb xdotool
  clang libclang-rt-14-dev
  time
  qemu-user
)
i386=(libx11-dev:i386 libmpfr-dev:i386 libgmp-dev:i386)

missing=()
for p in "${native[@]}" "${i386[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run as root" >&2
  exit 1
fi
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
