#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs what is missing on Debian, then
# configures and builds one build folder in parallel.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
  cmake ninja-build g++ pkg-config mold
  libsdl2-dev libfreetype-dev fonts-unifont fonts-dejavu-core fonts-noto-cjk fonts-thai-tlwg
  libopenal-dev libsndfile1-dev libssl-dev libgmp-dev libpcre2-dev nlohmann-json3-dev
  libcurl4-openssl-dev libsqlite3-dev libicu-dev libpng-dev
  antlr4 libantlr4-runtime-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libmcrypt-dev
  xvfb xauth tmux lua5.4 python3
  clang libclang-rt-14-dev lld
)

# While another set-up (or any other package manager run) holds the package manager's locks,
# wait for it, up to APT_LOCK_WAIT seconds, checking every APT_LOCK_POLL seconds.
APT_LOCK_WAIT="${APT_LOCK_WAIT:-900}"
APT_LOCK_POLL="${APT_LOCK_POLL:-5}"

# apt_waiting_for_lock <command...>: runs the command; when it fails on a held lock, runs it
# again once the lock may be free. Any other failure, or a lock held too long, fails.
apt_waiting_for_lock() {
  local start=$SECONDS told=0 err status
  err="$(mktemp)"
  while true; do
    status=0
    "$@" 2>"$err" || status=$?
    if [ "$status" -eq 0 ]; then
      cat "$err" >&2
      rm -f "$err"
      return 0
    fi
    if ! grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock" "$err"; then
      cat "$err" >&2
      rm -f "$err"
      return "$status"
    fi
    if [ $((SECONDS - start)) -ge "$APT_LOCK_WAIT" ]; then
      cat "$err" >&2
      rm -f "$err"
      echo "The package manager is still locked after ${APT_LOCK_WAIT} s (another installation is" \
        "running); run this again when it has finished." >&2
      return "$status"
    fi
    if [ "$told" -eq 0 ]; then
      echo "Waiting for another package manager run to finish (up to ${APT_LOCK_WAIT} s)..." >&2
      told=1
    fi
    sleep "$APT_LOCK_POLL"
  done
}

missing_packages() {
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}

install_missing() {
  local missing
  mapfile -t missing < <(missing_packages)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # apt-get waits for the dpkg lock itself; the lists lock of "update" is waited for here.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$APT_LOCK_WAIT")
  apt_waiting_for_lock "${apt[@]}" update -qq
  # The other set-up may have installed them meanwhile.
  mapfile -t missing < <(missing_packages)
  [ ${#missing[@]} -eq 0 ] && return 0
  apt_waiting_for_lock "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build <build dir> <cmake args...>
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}

# reliability_build [TARGET...]: the build folder that the reliability harnesses run from, with
# the game, the kill harness and the targets named built in it: build/asan when scripts/test
# made it, else build/release. Prints the folder. GLYPHRUN_PREBUILT=1 skips the build, for
# harnesses started side by side once it is made (two builds in one folder at once collide).
reliability_build() {
  local dir="$ROOT/build/asan"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    install_missing >&2
    dir="$ROOT/build/release"
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYPHRUN_TESTS=OFF \
      -DGLYPHRUN_BENCH=OFF > /dev/null
  fi
  if [ -z "${GLYPHRUN_PREBUILT:-}" ]; then
    cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" --target glyphrun glyphrun-savekill "$@" >&2
  fi
  echo "$dir"
}
