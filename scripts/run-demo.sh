#!/usr/bin/env bash
# Installs what is missing, builds, and starts VAZ Pay on the demo program
# folder demo/ (created on the first start).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
export VAZPAY_HOME="$PWD/demo"
build/tools/vazpay-demo "$VAZPAY_HOME"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a build/src/vazpay
fi
exec build/src/vazpay
