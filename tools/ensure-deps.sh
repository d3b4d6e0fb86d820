#!/usr/bin/env bash
# Installs the Debian packages the build needs that are not there yet.
# Usage: tools/ensure-deps.sh [extra packages...]
set -euo pipefail

packages=(g++ make cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libglib2.0-dev
  libsqlite3-dev rapidjson-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang-format stockfish "$@")

missing=()
# A package is there when dpkg knows it as installed (for any architecture; a multi-arch
# package prints one line per architecture, an unknown one prints nothing on stdout).
is_installed() {
  dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null | grep -qx installed
}
if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "error: dpkg-query not found; this script installs packages on Debian or Ubuntu only." >&2
  echo "  Install these yourself: ${packages[*]}" >&2
  exit 1
fi
for p in "${packages[@]}"; do
  is_installed "$p" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these packages are missing and neither root nor sudo is available to install them:" >&2
  echo "  ${missing[*]}" >&2
  echo "Run this again as root, or ask an administrator for: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get update -qq || \
   ! "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "error: could not install: ${missing[*]} (apt-get failed; see above)" >&2
  exit 1
fi
