#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are skipped, so a warm machine does nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libopenal-dev
  libfreetype-dev libstb-dev libpugixml-dev libyaml-cpp-dev libsqlite3-dev
  libspdlog-dev libfmt-dev libcli11-dev liblz4-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox fonts-wqy-microhei fonts-dejavu-core glslang-tools
  xvfb xauth libgl1-mesa-dri python3
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || { echo "install-deps: apt-get update failed" >&2; exit 1; }
if ! $SUDO apt-get install -y -q "${missing[@]}"; then
  echo "install-deps: could not install one of: ${missing[*]}" >&2
  for p in "${missing[@]}"; do
    apt-cache show "$p" >/dev/null 2>&1 || echo "install-deps: package not available: $p" >&2
  done
  exit 1
fi
echo "install-deps: done"
