#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; installs nothing when
# they are all present. Sourced by run.sh and test.sh.
set -euo pipefail

RDTQ_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite libgl-dev qt6-translations-l10n
  libpugixml-dev libcurl4-openssl-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
  libglu1-mesa-dev libtinyobjloader-dev libgl1-mesa-dri
  xvfb xauth fonts-dejavu-core fonts-wqy-zenhei
  fonts-liberation2 poppler-utils
)

rdtq_install_missing_packages() {
  local missing=()
  local pkg
  for pkg in "${RDTQ_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

rdtq_build() {
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$top/build" --parallel "$(nproc)"
}

# The tests of the libraries without Qt (platform core, model, calculation, elevation drawing),
# built with AddressSanitizer and UndefinedBehaviorSanitizer in "build-sanitize"; the first report
# fails the run.
rdtq_sanitized_tests() {
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  local tests=(test_platform_core test_model test_calc test_view2d)
  cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRDTQ_SANITIZE=ON
  cmake --build "$top/build-sanitize" --parallel "$(nproc)" --target "${tests[@]}"
  local test
  for test in "${tests[@]}"; do
    echo "Sanitized: $test"
    (cd "$top/build-sanitize/tests" &&
      LC_ALL=C.UTF-8 TZ=UTC ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
      UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "./$test" --gtest_brief=1)
  done
}
