/*
 * Changes how keys act in entry controls and translates Qt key events into VB codes. Enter-as-Tab
 * is a filter on the application that moves the focus along, while upper-casing and backquotes are
 * filters on one line edit that swap a key event for a changed one. Filters belong to the window
 * or edit they serve and die with it. The length limit works after the fact, by removing the
 * surplus from the document. The focus functions either follow Qt's own chain or walk a list given
 * by the caller.
 */
#include "platform/ui/keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

namespace ui {
namespace {

// focusNextPrevChild is protected; this names it through a subclass, as the language allows.
struct FocusChain : QWidget {
    // The member pointer has QWidget's type, so w need not be a FocusChain, and the call still
    // reaches an override in the window's class.
    static bool next(QWidget* w) { return (w->*&FocusChain::focusNextPrevChild)(true); }
};

bool entersAsTab(QWidget* w, QWidget* window)
{
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return false;  // a grid's cell editor: Enter belongs to the grid
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
           || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
}

// Sits on the application and so sees the keys of every window; the ancestor test limits it to
// m_window. As a child of that window it is destroyed with it, so the pointer does not outlive its
// target.
class EnterAsTab : public QObject {
public:
    explicit EnterAsTab(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter also gets events for objects that are not widgets, so this test
        // must come before the cast below.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier and is let in; Shift+Enter and other
        // combinations keep their own meaning.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!(w == m_window || m_window->isAncestorOf(w)) || !entersAsTab(w, m_window))
            return false;
        focusNextInWindow(m_window);
        // The key is swallowed even when no control could take the focus, so it does not go on to
        // a default button.
        return true;
    }

private:
    QWidget* m_window;
};

// Replaces what a typed key inserts; the widget then inserts it at the caret as usual.
class TypedText : public QObject {
public:
    using Map = QString (*)(const QString&);
    TypedText(QLineEdit* edit, Map map) : QObject(edit), m_map(map) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;  // shortcuts
        const QString text = m_map(k->text());
        // This also ends the recursion: the event sent below passes through this filter again, and
        // "A" made from "a" maps to itself. A map must therefore leave its own output unchanged.
        if (text == k->text())
            return false;
        int key = k->key();
        if (text.size() == 1 && text[0].unicode() < 0x100)
            key = text[0].toUpper().unicode();  // Qt's key codes of Latin-1 characters
        QKeyEvent typed(QEvent::KeyPress, key, k->modifiers(), text, k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(watched, &typed);
        return true;
    }

private:
    Map m_map;
};

QString upperText(const QString& s)
{
    QString out = s;
    // Works unit by unit, so the length stays the same: "ß" stays as it is and does not become
    // "SS".
    for (QChar& c : out)
        c = QChar(char16_t(upperKey(c.unicode())));
    return out;
}

QString backquoteText(const QString& s)
{
    QString out = s;
    return out.replace('\'', '`');
}

}  // namespace

bool focusNextInWindow(QWidget* window)
{
    // From the window, not the widget: a date box would step to its next section instead, and a
    // multi-line box would take the Tab as text.
    return FocusChain::next(window);
}

bool focusNextInOrder(const std::vector<QWidget*>& order, QWidget* from, QTabWidget* tabs, bool wrap)
{
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        return false;
    const size_t start = size_t(at - order.begin());
    // With five controls and from at index 3, wrap gives four steps (4, 0, 1, 2) and no wrap gives
    // one (4). The walk does not come back to from itself.
    const size_t steps = wrap ? order.size() - 1 : order.size() - 1 - start;
    for (size_t step = 1; step <= steps; ++step) {
        QWidget* next = order[(start + step) % order.size()];
        // Uses isHidden() and not !isVisible(): a control on a tab page at the back is not visible
        // but still qualifies.
        if (next->isHidden() || !next->isEnabled())
            continue;
        // The page comes up before setFocus, because a control that is not visible cannot take the
        // focus yet.
        for (int t = 0; tabs && t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(next))
                tabs->setCurrentIndex(t);
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void setTabIndex(QWidget* control, int index)
{
    QWidget* window = control->window();
    // A control with a focus proxy hands its focus on, so the last proxy is the one to place in
    // the order.
    QWidget* target = control;
    while (target->focusProxy())
        target = target->focusProxy();
    std::vector<QWidget*> order;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w != target && window->isAncestorOf(w))
            order.push_back(w);
    // With A, B and C as the other controls, index 2 puts target after B, and index 9 puts it
    // after C. An index below 1 changes nothing.
    if (index >= 1 && !order.empty())
        QWidget::setTabOrder(order[std::min<size_t>(size_t(index), order.size()) - 1], target);
}

void installEnterAsTab(QWidget* window)
{
    // On the application: key events go to the focused control, not to the window.
    qApp->installEventFilter(new EnterAsTab(window));
}

// Can share an edit with apostropheToBackquote: a key changed by one filter is sent again and
// passes through both.
void upperCaseTyping(QLineEdit* edit)
{
    edit->installEventFilter(new TypedText(edit, upperText));
}

void limitTyping(QPlainTextEdit* edit, int maxChars)
{
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [edit, maxChars](int pos, int, int added) {
        // Only the user's edits: the box has the focus while they are made.
        const int excess = edit->document()->characterCount() - 1 - maxChars;
        if (!edit->hasFocus() || excess <= 0 || added <= 0)
            return;
        QTextCursor c(edit->document());
        // The cut comes off the end of the inserted part, not off the text behind it. With a limit
        // of 10 and 8 characters present, pasting 5 at position 3 gives an excess of 3, so
        // positions 5 to 8 go and the first two pasted characters stay. An excess above added,
        // left by text set in code, removes no more than was just inserted.
        c.setPosition(pos + added - std::min(excess, added));
        c.setPosition(pos + added, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
}

void apostropheToBackquote(QLineEdit* edit)
{
    edit->installEventFilter(new TypedText(edit, backquoteText));
}

int vbKeyCode(const QKeyEvent& e)
{
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    // Qt's codes for digits and letters equal VB's, so they pass through: 5 in the top row gives
    // 53, on the number pad 101.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return keypad ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;
    // Function keys are consecutive in both sets, so F12 gives 123.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // These operators have a code on the number pad only; from the main keys they give 0.
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 0;
    case Qt::Key_Minus: return keypad ? 109 : 0;
    case Qt::Key_Period: return keypad ? 110 : 0;
    case Qt::Key_Slash: return keypad ? 111 : 0;
    default: return 0;
    }
}

// Enter is 13 whatever text the platform gives it.
int vbKeyAscii(const QKeyEvent& e)
{
    // Decided by key before the text is read, since the text of such keys can differ between
    // platforms.
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString t = e.text();
    if (t.size() != 1)
        return 0;
    const char16_t u = t[0].unicode();
    // Characters beyond Latin-1 give 0, as the euro sign (U+20AC) does, and so does 127.
    return u >= 1 && u < 256 && u != 127 ? int(u) : 0;
}

int upperKey(int keyAscii)
{
    // Codes outside 16 bits go back as they came, since the cast below would cut them. Of the
    // rest, 97 becomes 65, but 255 becomes 376, so the result can lie above 255.
    if (keyAscii < 0 || keyAscii > 0xFFFF)
        return keyAscii;
    return QChar(char16_t(keyAscii)).toUpper().unicode();
}

}  // namespace ui
