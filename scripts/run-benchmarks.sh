#!/usr/bin/env bash
# Runs every benchmark binary the build made.
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "=== $(basename "$b") ==="
  QT_QPA_PLATFORM=offscreen "$b"
done
