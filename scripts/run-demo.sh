#!/usr/bin/env bash
# Installs what is missing, builds, and starts VAZ Pay on the demo program
# folder demo/ (created on the first start).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
export VAZPAY_HOME="$PWD/demo"
# The payment window's web engine will not start its sandbox for root.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
build/tools/vazpay-demo "$VAZPAY_HOME"

# The gateway simulator plays the payment gateway on the ports the program
# uses by default; its card page lets you approve or decline.
build/tools/vazpay-gateway-sim --port1 8481 --port2 8482 --answer interactive \
  --log "$VAZPAY_HOME/gateway.log" >/dev/null &
simulator=$!
trap 'kill "$simulator" 2>/dev/null || true' EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X server (xvfb-run)." >&2
  xvfb-run -a build/src/vazpay
else
  build/src/vazpay
fi
