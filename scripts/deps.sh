#!/usr/bin/env bash
# Installs the Debian packages the project builds with, when any is missing.
set -euo pipefail
packages=(build-essential cmake pkg-config git
  libsdl2-dev libx11-dev libgl1-mesa-dev libegl-dev libgl1-mesa-dri xvfb
  libbullet-dev librecast-dev nlohmann-json3-dev libsqlite3-dev libglm-dev libstb-dev libtinygltf-dev
  fonts-dejavu-core libimgui-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
