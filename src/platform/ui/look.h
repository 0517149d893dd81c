#pragma once
// The program's own look, set once after QApplication: one style and one font that the install
// step installs, so every window has the same size on every workstation whatever its desktop,
// fonts, DPI setting or locale, and fits the 1024 x 768 screen the windows are laid out for.

namespace ui {

// Fusion, DejaVu Sans at 12 pixels, and the C locale for the widgets' own number and date forms.
void applyProgramLook();

// The family applyProgramLook sets; the family actually found may differ when the font package is
// missing, which the program log then says.
const char* programFontFamily();

}  // namespace ui
