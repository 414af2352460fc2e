#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build and test; does nothing when all are present.
set -euo pipefail

packages=(
  cmake make g++ g++-multilib pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libcli11-dev
  python3 python3-pil time dosbox dosfstools mtools zip
  libsdl2-dev xvfb xdotool x11-apps
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
