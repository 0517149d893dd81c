#pragma once
// A grid's FormatString: "<Code|^Name|>Amount", one title per column, each with an optional
// alignment mark; row titles after ';' are not used. Programs pad titles with blanks to widen
// their columns, so the blanks stay in the title.
#include <QList>
#include <QString>

#include "platform/widgets/listgridmodel.h"

namespace widgets {

struct GridTitle {
    QString text;
    GridAlign align = GridAlign::General;
};

QList<GridTitle> formatTitles(const QString& formatString);

}  // namespace widgets
