#pragma once
// The named controls every result window makes: a box of a width in twips, a text area, a check
// box, a button. The name is the control's objectName, which the bindings and tests find it by.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <initializer_list>

#include "platform/ui/form.h"

namespace exams {

// A bold caption over a group of boxes.
inline QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A box; width 0 leaves the width to the layout.
inline QLineEdit* line(QLineEdit*& e, QWidget* parent, const QString& name, int width = 0, bool readOnly = false)
{
    e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    if (width > 0)
        e->setFixedWidth(ui::twips(width));
    return e;
}

// The details' rows close together, each box of the height of the form's boxes, so a window of
// many rows fits a 1024 x 768 screen.
inline void compactRows(QWidget* details)
{
    for (QLayout* l : details->findChildren<QLayout*>()) {
        l->setSpacing(2);
        l->setContentsMargins(4, 2, 4, 2);
    }
    for (QLineEdit* e : details->findChildren<QLineEdit*>())
        e->setFixedHeight(ui::twips(285));
    // A conclusion box scrolls rather than making its tab the tallest.
    for (QTextEdit* e : details->findChildren<QTextEdit*>())
        e->setMaximumHeight(ui::twips(2100));
    for (QPlainTextEdit* e : details->findChildren<QPlainTextEdit*>())
        e->setMaximumHeight(ui::twips(2100));
}
inline QPlainTextEdit* lines(QPlainTextEdit*& e, QWidget* parent, const QString& name)
{
    e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    return e;
}

inline QCheckBox* check(QCheckBox*& c, QWidget* parent, const QString& name, const QString& caption)
{
    c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

inline QPushButton* button(QPushButton*& b, QWidget* parent, const QString& name, const QString& caption, int width)
{
    b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedWidth(ui::twips(width));
    return b;
}

// The four buttons of a result, in their order, onto row; the print caption differs by window. A
// window whose Save shows no report calls it "&Save" and puts it after Print.
inline void resultButtons(QHBoxLayout* row, QWidget* parent, QPushButton*& save, QPushButton*& verify, QPushButton*& print,
                          QPushButton*& cancel, const QString& printCaption, bool saveShowsReport = true)
{
    if (saveShowsReport)
        row->addWidget(button(save, parent, "cmdSave", "&Save/Preview", 1300));
    row->addWidget(button(verify, parent, "cmdVerify", "&Verify", 1300));
    row->addWidget(button(print, parent, "cmdPrint", printCaption, 1300));
    if (!saveShowsReport)
        row->addWidget(button(save, parent, "cmdSave", "&Save", 1300));
    row->addWidget(button(cancel, parent, "cmdCancel", "&Cancel", 1300));
}

}  // namespace exams
