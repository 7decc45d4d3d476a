#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
cd build
# Most suites wait on timers, other processes and the web engine more than
# they compute: two per core.
ctest --output-on-failure --parallel "$(( $(nproc) * 2 ))"
