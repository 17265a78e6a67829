#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages that are
# missing, then configures and builds into build/. Sourced, not run.
set -euo pipefail

TALLIVOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TALLIVOR_BUILD="${TALLIVOR_BUILD:-$TALLIVOR_ROOT/build}"

# libqt6multimedia6 carries Qt Multimedia's FFmpeg backend, which plays the
# program's sounds; GStreamer's backend (Qt's default) is never used: it
# crashes without GStreamer's plugins, which are only recommended. Xvfb,
# openbox and xrandr give the tests that need a window manager an X server
# of their own, with its monitors; libxcb1-dev lets the program ask an X11
# window manager the frame it will give a window before showing it, and the
# tests ask it a question whose answer shows it has handled their requests.
tallivor_packages=(
  cmake make g++ qt6-base-dev qt6-charts-dev qt6-multimedia-dev libqt6multimedia6 qt6-tools-dev qt6-l10n-tools
  libqt6opengl6-dev libgl-dev libvulkan-dev libgtest-dev libbenchmark-dev
  xvfb openbox x11-xserver-utils libxcb1-dev
  clang-14 libclang-rt-14-dev poppler-utils fonts-dejavu-core
)

tallivor_install_missing() {
  local missing=()
  local package
  for package in "${tallivor_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local runner=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      runner=(sudo)
    else
      echo "These packages are missing and cannot be installed without root: ${missing[*]}" >&2
      return 1
    fi
  fi
  "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

tallivor_configure() {
  cmake -S "$TALLIVOR_ROOT" -B "$TALLIVOR_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}

tallivor_build() {
  cmake --build "$TALLIVOR_BUILD" --parallel "$(nproc)" "$@"
}
