/*
 * Colours a control through its own palette: paint sets one role, fill gives a ground and a text
 * colour, boxed adds a frame.
 */
#include "exams/common/exam_look.h"

#include <QLabel>
#include <QWidget>

namespace exams::look {

void paint(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    // Changed as a copy and set back, so the other roles stay.
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

void fill(QWidget* w, const QColor& ground, const QColor& text)
{
    w->setAutoFillBackground(true);
    paint(w, QPalette::Window, ground);
    if (text.isValid())
        paint(w, QPalette::WindowText, text);
}

void boxed(QLabel* l, const QColor& ground, const QColor& text)
{
    fill(l, ground, text);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
}

}  // namespace exams::look
