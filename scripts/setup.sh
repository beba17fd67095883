#!/usr/bin/env bash
# Installs the Debian packages Ramp Rider builds and tests with, only when some are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libglm-dev libsqlite3-dev librecast-dev
  libimgui-dev nlohmann-json3-dev libfmt-dev libepoxy-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  libnotify-dev dbus-daemon
  xvfb xauth libgl1-mesa-dri xdotool fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
