#pragma once
// The program's own look, set once after QApplication: one style and one font that the install
// step installs, so every window has the same size on every workstation whatever its desktop,
// fonts, DPI setting or locale, and fits the 1024 x 768 screen the windows are laid out for.

#include <QFont>

namespace ui {

// Fusion, DejaVu Sans at 12 pixels, and the C locale for the widgets' own number and date forms.
void applyProgramLook();

// The program's font at the size a window was drawn for in points, as pixels (96 to the inch): the
// same on every workstation, whatever fonts it has and whatever its display's DPI setting.
QFont programFont(double points);
// f at factor times its size, whether that size is in points or in pixels.
QFont scaledFont(QFont f, double factor);
// Sets f's size to the pixels of points, keeping its family, weight and style.
void setPoints(QFont& f, double points);

// The family applyProgramLook sets; the family actually found may differ when the font package is
// missing, which the program log then says.
const char* programFontFamily();

}  // namespace ui
