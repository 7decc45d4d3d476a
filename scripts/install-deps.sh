#!/usr/bin/env bash
# Installs the Debian packages VAZ Pay needs to build, run and test.
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  lld
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-webengine-dev
  qt6-webengine-dev-tools
  qt6-tools-dev
  qt6-l10n-tools
  qt6-translations-l10n
  libqt6sql6-sqlite
  postgresql
  libpq-dev
  libsqlite3-dev
  libqt6opengl6-dev
  qt6-qpa-plugins
  libgl-dev
  libxkbcommon-dev
  libvulkan-dev
  libbenchmark-dev
  libcpp-httplib-dev
  libcurl4-openssl-dev
  qtkeychain-qt6-dev
  libqrencode-dev
  zbar-tools
  python3-aiosmtpd
  fonts-dejavu-core
  xvfb
  poppler-utils
  dbus-daemon
  at-spi2-core
  python3-pyatspi
  xauth
  dpkg-dev
  desktop-file-utils
  appstream
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
