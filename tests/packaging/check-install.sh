#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the tree a Linux
# desktop relies on: programs, menu entry, software-centre description,
# icons and manual pages, each valid by its own standard's tools.
#   check-install.sh BUILD_FOLDER
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
id=com.vazpay.VazPay

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/vazpay
  bin/vazpay-gateway-sim
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/vazpay.1.gz
  share/man/man1/vazpay-gateway-sim.1.gz
  share/doc/vazpay/copyright
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || { echo "missing from the install tree: $file" >&2; exit 1; }
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
grep -qx 'Exec=vazpay' "$prefix/share/applications/$id.desktop"
grep -qx 'Categories=Office;Finance;' "$prefix/share/applications/$id.desktop"
grep -qx 'GenericName=Payment Processor' "$prefix/share/applications/$id.desktop"
manual="$(zcat "$prefix/share/man/man1/vazpay.1.gz")"
grep -q 'VAZPAY_HOME' <<<"$manual"
grep -q 'vazpay.log' <<<"$manual"

version="$("$prefix/bin/vazpay" --version)"
[ "$version" = "vazpay $(sed -n 's/^project(VazPay VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" ] ||
  { echo "unexpected version line: $version" >&2; exit 1; }
echo "install tree complete and valid"
