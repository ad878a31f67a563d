#!/usr/bin/env bash
# Installs what is missing, builds the x86-64 flavour and runs talvix on the
# bundled example func.cfg.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh x64
if [ ! -x build/x64/talvix/talvix ]; then
  echo "built; talvix is not there yet, so nothing runs"
  exit 0
fi
cd examples && ../build/x64/talvix/talvix "$@"
