#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# build/vazpay_<version>_<arch>.deb with CPack.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
cd build
cpack -G DEB
ls -l vazpay_*.deb
