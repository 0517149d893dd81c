#pragma once
// The title band, named labels and read-only amount boxes of the two fund windows.
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/form.h"
#include "platform/ui/look.h"

namespace charging {

inline QLabel* label(const QString& text, const char* name, QWidget* w)
{
    auto* l = new QLabel(text, w);
    l->setObjectName(name);
    return l;
}

inline QLineEdit* amountBox(const char* name, QWidget* w)
{
    auto* t = new QLineEdit(w);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setFont(ui::programFont(9));
    t->setMinimumWidth(ui::twips(1800));
    return t;
}

// The navy "CDF Details" band across the top of both fund windows.
inline QLabel* cdfDetailsBand(QWidget* w)
{
    QLabel* band = label("CDF Details", "lblTitle", w);
    QFont title = ui::programFont(12);
    title.setBold(true);
    band->setFont(title);
    band->setAutoFillBackground(true);
    QPalette navy = band->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(navy);
    band->setContentsMargins(ui::twips(120), ui::twips(90), ui::twips(120), ui::twips(90));
    return band;
}

}  // namespace charging
