#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs what is missing on Debian, then
# configures and builds one build folder in parallel.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libfreetype-dev fonts-unifont fonts-dejavu-core fonts-noto-cjk fonts-thai-tlwg
  libopenal-dev libsndfile1-dev libssl-dev libgmp-dev libpcre2-dev nlohmann-json3-dev
  libcurl4-openssl-dev libsqlite3-dev libicu-dev libpng-dev
  antlr4 libantlr4-runtime-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libmcrypt-dev
  xvfb xauth tmux lua5.4 python3
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build <build dir> <cmake args...>
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
