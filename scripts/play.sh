#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
install_missing "${game_packages[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRELL_WITH_TESTS=OFF >/dev/null
cmake --build build -j "$(build_jobs)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start the game from a desktop session (build/bin/tavrell)." >&2
  exit 1
fi
exec build/bin/tavrell
