#pragma once
// Ending the program as VB's End does: at once, with no further unload or question.
#include <functional>

namespace shell {

// Leaves the event loop (every nested loop with it); the caller returns straight after.
void End();

// What End does instead; tests record it. An empty function restores leaving the event loop.
void setEndHandler(std::function<void()> handler);

}  // namespace shell
