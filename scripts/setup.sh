#!/usr/bin/env bash
# Installs the system packages the build needs (apt-get as root, else through sudo)
# and configures a build folder. Sourced by demo.sh, test.sh and bench.sh.
set -euo pipefail

DGUIL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DGUIL_PACKAGES=(cmake ninja-build g++ qtbase5-dev libqt5svg5-dev libgtest-dev libgmock-dev libbenchmark-dev
  libgsf-1-dev pkg-config)

dguil_install_packages() {
  local missing=()
  for p in "${DGUIL_PACKAGES[@]}" "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  command -v ccache >/dev/null 2>&1 || missing+=(ccache)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# dguil_configure BUILD_DIR [cmake args...]
dguil_configure() {
  local dir="$1"; shift
  cmake -S "$DGUIL_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}
