#pragma once
// The program's start: sign-on through the sign-on component, the institution record, the
// components connected to the signed-on session, the session's connection kept as the program's
// own, and the main window shown.
namespace modHeartStart {

// True when the main window is shown and the program runs on; false when the program ends
// there (sign-on given up, or a start-up failure already told to the user, or none to tell).
bool Main();

}  // namespace modHeartStart
