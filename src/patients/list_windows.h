#pragma once
// What the patient finder, the nurse communication list and the cash link list share: their
// place at the top left of the main window, the search box's keys, the grid that selects a whole
// row and how it is filled and chosen from, and the hint and buttons under it.
#include <QFont>
#include <functional>
#include <initializer_list>
#include <span>

#include "platform/ui/placement.h"

class QColor;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QString;
class QWidget;

namespace db { class Recordset; }
namespace ui { class Form; }
namespace widgets { class ListGrid; }

namespace patients {

// The place of every child window of the main window (platform/ui/placement.h).
using ui::moveToTopLeft;
using ui::placeAtTopLeft;

// A letter typed into box goes in as the keyboard filter's capital; true when the key was taken.
bool typeUpper(QLineEdit* box, const QKeyEvent& e);

// A key on a list's search box: Enter runs search, Down goes to the grid, a letter goes in as a
// capital. True when the key was taken.
bool searchBoxKey(QLineEdit* box, widgets::ListGrid* grid, const QKeyEvent& e, const std::function<void()>& search);

// The list grid of the three windows: read-only, one fixed header row, no fixed column, the whole
// row selected.
widgets::ListGrid* makeListGrid(QWidget* parent);

// A double click or Enter on the grid runs choose; entering a cell goes back to its first column
// and, when given, enables `enable`. Disconnected when context goes.
void chooseFromGrid(widgets::ListGrid* grid, QObject* context, const std::function<void()>& choose, QWidget* enable = nullptr);

// The rows into the grid, then `bound` (what a window does to the bound rows), then the column
// widths in twips, each fitted to the font and to what the column shows (none given: the column
// fits its contents), drawn once at the end. The status line's "nothing found" goes.
void fillGrid(widgets::ListGrid* grid, db::Recordset rs, std::span<const int> widths, const std::function<void()>& bound = {});

// A search that found nothing: the list empties to its header, and the main window's status line
// says text (until a list fills again). The rows of an earlier search do not stay to be taken for
// this one's.
void showNothingFound(widgets::ListGrid* grid, const QString& text);

// True when the grid's current row is a row of the list (not the header, not past the end).
bool onListRow(const widgets::ListGrid* grid);

// Every hand-over goes through here first. While the window it opens still holds an earlier
// hand-over (`held`, the patient it holds; empty when none), nothing in it changes: it comes
// forward and the clerk is told to save or close it first. True when the hand-over is refused.
bool refuseHandOver(ui::Form& target, const QString& held);

// The amounts of a column of the bound rows, as "##,###.00".
void formatAmounts(widgets::ListGrid* grid, int col);

// A label in `font` made bold, written in `colour`.
QLabel* boldLabel(const QString& text, const char* name, QWidget* parent, QFont font, const QColor& colour);

// The blue hint under the list, in `font` made bold.
QLabel* makeHint(const QString& text, const char* name, QWidget* parent, const QFont& font);

// A button of the two lists' button row: MS Sans Serif, 1155 × 375 twips.
QPushButton* makeButton(const QString& text, const char* name, QWidget* parent);

// The buttons at the right of a row.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

// A yellow bold title over its dark strip, `width` twips wide.
QWidget* titleStrip(const QString& text, const char* name, QWidget* parent, int width);

}  // namespace patients
