#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it as a merchant's machine
# would get it: its contents and dependencies, and the program unpacked from
# it starting through the menu entry's Exec line.
#   check-package.sh BUILD_FOLDER
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'kill "${running:-0}" 2>/dev/null || true; rm -rf "$scratch"' EXIT

cpack -G DEB -B "$scratch/package" --config "$build/CPackConfig.cmake" >/dev/null
package="$(ls "$scratch"/package/vazpay_*_*.deb)"

[ "$(dpkg-deb -f "$package" Package)" = vazpay ]
depends="$(dpkg-deb -f "$package" Depends)"
for needed in libqt6sql6-sqlite libqt6webenginecore6-bin libqt6webenginewidgets6 libqt6widgets6 libsqlite3-0; do
  grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends" >&2; exit 1; }
done
contents="$(dpkg-deb -c "$package")"
for file in ./usr/bin/vazpay ./usr/bin/vazpay-gateway-sim ./usr/share/applications/com.vazpay.VazPay.desktop \
  ./usr/share/metainfo/com.vazpay.VazPay.metainfo.xml ./usr/share/man/man1/vazpay.1.gz; do
  grep -q " $file\$" <<<"$contents" || { echo "the package lacks $file" >&2; exit 1; }
done

root="$scratch/root"
dpkg -x "$package" "$root"
"$root/usr/bin/vazpay" --version | grep -q '^vazpay [0-9]'

# The menu entry's command, as a desktop would run it.
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/com.vazpay.VazPay.desktop")"
home="$scratch/home"
PATH="$root/usr/bin:$PATH" VAZPAY_HOME="$home" QT_QPA_PLATFORM=offscreen $exec_line \
  >"$scratch/terminal" 2>&1 &
running=$!
for _ in $(seq 100); do
  [ -f "$home/processset.mdb" ] && [ -f "$home/vazpay.lock" ] && break
  kill -0 "$running" 2>/dev/null || { cat "$scratch/terminal" >&2; echo "the program ended early" >&2; exit 1; }
  sleep 0.1
done
[ -f "$home/vazpay.lock" ] || { echo "the program did not take its folder" >&2; exit 1; }
kill "$running"
echo "package $(basename "$package"): $(stat -c %s "$package") bytes, starts from its menu entry"
