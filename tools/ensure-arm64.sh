#!/usr/bin/env bash
# Installs what the arm64 cross build needs: Debian's cross toolchain, qemu-user to run arm64
# programs here, and the arm64 builds of the libraries beside the native ones (multiarch).
# Usage: tools/ensure-arm64.sh [--tests]   (--tests: also GoogleTest for arm64)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding the arm64 architecture to dpkg (multiarch)"
  if [[ $(id -u) -eq 0 ]]; then
    dpkg --add-architecture arm64
  elif command -v sudo >/dev/null 2>&1; then
    sudo dpkg --add-architecture arm64
  else
    echo "error: run as root (or with sudo) to add the arm64 architecture: dpkg --add-architecture arm64" >&2
    exit 1
  fi
fi
# SDL_mixer's arm64 dev package would drag in JACK's, which cannot stand beside the native one:
# the cross build takes the arm64 library itself and the native package's headers (they are the
# same on every architecture), see packaging/aarch64-linux-gnu.cmake.
packages=(crossbuild-essential-arm64 qemu-user-static
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-2.0-0:arm64
  libsqlite3-dev:arm64 libx11-dev:arm64 libglib2.0-dev:arm64)
[[ "${1:-}" == "--tests" ]] && packages+=(libgtest-dev:arm64 libgmock-dev:arm64)
tools/ensure-deps.sh "${packages[@]}"
