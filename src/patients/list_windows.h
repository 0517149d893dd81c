#pragma once
// What the patient finder, the nurse communication list and the cash link list share: their
// place at the top left of the main window, the search box's capitals, and the grid that
// selects a whole row.
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace widgets { class ListGrid; }

namespace patients {

// Once w first shows in the main window, its frame moves to the top-left corner of the area.
void placeAtTopLeft(QWidget* w);

// A letter typed into box goes in as the keyboard filter's capital; true when the key was taken.
bool typeUpper(QLineEdit* box, const QKeyEvent& e);

// The list grid of the three windows: read-only, one fixed header row, no fixed column, the whole
// row selected.
widgets::ListGrid* makeListGrid(QWidget* parent);

}  // namespace patients
