# Sourced by the benchmark scripts that set the programs beside other
# libraries (<folder>/bench/*.sh). The peers are built by the project's CMake
# with -DBUILD_PEERS=ON; their libraries come from Debian.
#   peer_packages pkg...                  installs the missing ones (apt-get)
#   build_peers BUILD_DIR target...       configures with the peers, builds
#                                         the targets

peer_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_peers() {
  local build=$1 root
  shift
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local generator=(-G Ninja)
  [ -f "$build/CMakeCache.txt" ] && generator=()
  cmake -S "$root" -B "$build" "${generator[@]}" -DBUILD_PEERS=ON >/dev/null
  cmake --build "$build" --target "$@"
}
