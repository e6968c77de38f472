#!/usr/bin/env bash
# Installs the Debian 12 packages Kelvaro needs that are not there yet (as root, or through sudo),
# plus any packages named on the command line (the browser build names its own tools).
#   bash scripts/deps.sh [PACKAGE...]
# KELVARO_APT_UPDATE=1 refreshes the package lists even when nothing is missing (after adding
# source lines).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libbox2d-dev libtweeny-dev libglm-dev
  libsqlite3-dev libcairo2-dev libstb-dev zlib1g-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ "${KELVARO_APT_UPDATE:-0}" != 1 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
