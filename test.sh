#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
rdtq_install_missing_packages
rdtq_build
cd build
# The OpenGL smoke test needs an X server; xvfb-run gives the whole run one.
xvfb-run -a ctest --output-on-failure --parallel "$(nproc)" --timeout 300
