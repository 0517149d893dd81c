#!/usr/bin/env bash
# screenshots.sh [folder]: writes the windows' pictures on demand, under a private Xvfb display at
# 1024 x 768: the assessment entry and list, the treadmill under each protocol, and each result
# window's screen test (the pending list, each tab, the printed report), one file name per test.
set -euo pipefail
out=$(realpath -m "${1:-build/screenshots}")
bin=$(realpath "${BUILD:-build}/tests/quarnelle_tests")
mkdir -p "$out"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
shoot() {  # shoot NAME FILTER
  DISPLAY=$display QUARNELLE_TEST_PLATFORM=xcb QUARNELLE_TEST_BACKEND=sqlite QUARNELLE_SHOTS="$out" \
    QUARNELLE_TEST_GRAB="$out/$1.png" "$bin" --gtest_brief=1 --gtest_filter="$2"
}
shoot assessment 'AssessmentList.AnEntryAndItsListShowEveryTextWholeAndCanBeGrabbed'
shoot treadmill 'ExamTreadmill.UnderEachProtocol*'
for t in $("$bin" --gtest_list_tests --gtest_filter='*Screen.*' | awk '/^[^ ]/{s=$1} /^  /{print s $1}'); do
  shoot "${t%%.*}" "$t"
done
echo "Pictures in $out"
