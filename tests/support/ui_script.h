#pragma once
// Puts the program in test mode: every script failure (an unexpected message box or modal
// window, an unused answer) becomes a gtest failure, and no real dialog ever runs.
namespace testsupport {
void installUiScriptReporter();
}
