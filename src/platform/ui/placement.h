#pragma once
// Where a child window of the main window stands: at the top-left corner of the main window's
// client area, in a fixed frame without minimise and maximise buttons.
class QWidget;

#include <QString>

namespace ui {

// Once w first shows in the main window, its frame moves to the top-left corner of the area and
// loses its minimise and maximise buttons. Give w a fixed size: the frame then keeps it.
void placeAtTopLeft(QWidget* w);

// The frame w shows in (its MDI subwindow, else w itself) moves to the top-left corner now.
void moveToTopLeft(QWidget* w);

// The window the user is working in: the MDI child or top-level window holding the focus, else
// the active modal or active window; nullptr when none is shown.
QWidget* raisingWindow();

// Moves the top-level window w so that its centre stands on the centre of over (an MDI child or
// a top-level window), kept within over's screen. Positions only: no window manager is needed.
void centreOn(QWidget* w, QWidget* over);

// Moves the top-level window w so that its centre stands on the centre of its screen's free area
// (the primary screen's before it shows), now and, when it is not shown yet, once more as it
// first shows at its final size. Positions only: no window manager is needed.
void centreOnScreen(QWidget* w);

// The width a top-level window needs for a window manager's title bar to show its whole caption
// beside the bar's buttons.
int titleBarWidth(const QString& caption);

}  // namespace ui
