#pragma once
// Keyboard helpers the windows share.
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace ui {

// Return/Enter in an entry control of window (line edit, combo box, spin or date box, check or
// radio button) moves the focus on as Tab does. Multi-line text, buttons and grids keep their Enter.
void installEnterAsTab(QWidget* window);

// A Tab keystroke in window: the focus moves from its focused control to the next one of the
// focus order, a multi-line box's too. False when none can take it.
bool focusNextInWindow(QWidget* window);

// Enter as Tab along a window's own order: the focus goes to the first control after from that
// is neither hidden nor disabled (with wrap, round to the top after the last), and the page of
// tabs that holds it comes up first. False when from is not in the order or none can take it.
bool focusNextInOrder(const std::vector<QWidget*>& order, QWidget* from, QTabWidget* tabs, bool wrap);

// VB's TabIndex set while the window is open: control comes at position index (1 on) of its
// window's focus order, counted over the controls that take Tab, hidden or disabled ones too.
void setTabIndex(QWidget* control, int index);

// Letters typed into edit come out in upper case. Only typing: setText and paste are untouched.
void upperCaseTyping(QLineEdit* edit);

// Text box MaxLength for a several-line box: what the user types or pastes beyond maxChars
// characters is dropped; text set by code is kept whole.
void limitTyping(QPlainTextEdit* edit, int maxChars);

// An apostrophe typed into edit becomes a backquote.
void apostropheToBackquote(QLineEdit* edit);

// VB's key code (vbKeyX) of a key, as KeyDown passes it; 0 for keys VB has no code for.
int vbKeyCode(const QKeyEvent& e);

// The character VB's KeyPress passes for a key (Enter 13, Esc 27, Backspace 8); 0 for none.
int vbKeyAscii(const QKeyEvent& e);

// VB KeyAscii: the code of the upper-case letter; any other code unchanged.
int upperKey(int keyAscii);

}  // namespace ui
