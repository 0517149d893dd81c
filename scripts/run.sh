#!/usr/bin/env bash
# Starts the program; with no display at all (a server, CI) it runs under a virtual one.
set -euo pipefail
build=${1:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1366x768x24" "$build/src/quarnelle"
fi
exec "$build/src/quarnelle"
