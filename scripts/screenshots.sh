#!/usr/bin/env bash
# screenshots.sh [folder]: writes the windows' pictures on demand, under a private Xvfb display
# at 1024 x 768: the assessment entry and list, the treadmill under each protocol, and the result
# windows' screen tests (the pending list, each tab, the printed report).
set -euo pipefail
out=$(realpath -m "${1:-build/screenshots}")
bin=${BUILD:-build}/tests/quarnelle_tests
mkdir -p "$out"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
DISPLAY=$display QUARNELLE_TEST_PLATFORM=xcb QUARNELLE_TEST_BACKEND=sqlite QUARNELLE_SHOTS="$out" \
    QUARNELLE_TEST_GRAB="$out/window.png" "$bin" \
    --gtest_filter='AssessmentList.AnEntryAndItsListShowEveryTextWholeAndCanBeGrabbed:ExamTreadmill.UnderEachProtocol*:*Screen.*'
echo "Pictures in $out"
