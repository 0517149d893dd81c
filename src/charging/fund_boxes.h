#pragma once
// The named labels and read-only amount boxes of the two fund windows.
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/form.h"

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
    t->setFont(QFont("Arial", 9));
    t->setMinimumWidth(ui::twips(1800));
    return t;
}

}  // namespace charging
