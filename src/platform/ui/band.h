#pragma once
#include <QLabel>
#include <QPalette>

#include "platform/ui/look.h"

namespace ui {

// The navy title band across the top of a window, in large white bold letters.
inline QLabel* titleBand(const QString& text, QWidget* parent)
{
    auto* band = new QLabel(text, parent);
    band->setObjectName("lblBanner");
    QFont big = band->font();
    big.setBold(true);
    big = scaledFont(big, 1.5);
    band->setFont(big);
    band->setAutoFillBackground(true);
    QPalette navy = band->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(navy);
    band->setContentsMargins(8, 4, 8, 4);
    return band;
}

}  // namespace ui
