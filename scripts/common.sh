# Shared by scripts/run and scripts/test: installs missing Debian packages and builds a preset.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libcurl4-openssl-dev libssl-dev
          libicu-dev libpng-dev libjpeg62-turbo-dev libcpp-httplib-dev libsqlite3-dev libgtest-dev
          libgmock-dev libbenchmark-dev libsndfile1-dev libasound2-dev libncurses-dev tmux
          curl)
# The asan preset: clang and its runtime libraries, which hold the sanitizers and libFuzzer.
SANITIZER_PACKAGES=(clang-14 libclang-rt-14-dev)

# Installs the given packages, by default the build's.
ensure_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# build_preset PRESET [cmake options...]; with TARGETS set (a list of build targets), builds only those.
build_preset() {
  local preset="$1"; shift
  cd "$ROOT"
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" "$@" >/dev/null
  fi
  local targets=()
  for t in ${TARGETS:-}; do targets+=(--target "$t"); done
  cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
}
