#!/usr/bin/env bash
# Installs the Debian packages the build needs when any of them is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang-format libfreetype-dev
  libfontconfig-dev fontconfig fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei libpng-dev libicu-dev
  libharfbuzz-dev libfribidi-dev fonts-lohit-deva
  libgtest-dev libgmock-dev googletest libbenchmark-dev python3
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 wine32:i386 wine64-tools
  xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  # The 32-bit Wine needs the i386 architecture.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
