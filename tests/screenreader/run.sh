#!/usr/bin/env bash
# Runs VAZ Pay on a demo folder under a virtual X server with the desktop's
# accessibility bus, and lets walk.py read it as a screen reader does.
# Usage: run.sh PROGRAM DEMO_MAKER LANGUAGE  (inside dbus-run-session; LANGUAGE
# is the windows' language, en or nb)
set -euo pipefail
program=$1
demo_maker=$2
language=$3
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
sleep 1
"$demo_maker" "$work/VAZ Pay" >/dev/null
printf '[ui]\nlanguage=%s\n' "$language" >>"$work/VAZ Pay/vazpay.ini"
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QTWEBENGINE_DISABLE_SANDBOX=1 VAZPAY_HOME="$work/VAZ Pay"
"$program" >"$work/program.log" 2>&1 &
# Debian's pyatspi belongs to the system's Python.
timeout 120 /usr/bin/python3 "$(dirname "$0")/walk.py" "$language"
