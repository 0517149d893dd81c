#pragma once
// The date and time of a notice as the discharge windows show it.
#include <QDateTime>
#include <QString>

namespace discharge {

// "MM/dd/yyyy hh:mm:ss AM", the time left out at midnight; "" for no date.
inline QString generalDate(const QDateTime& d)
{
    if (!d.isValid())
        return {};
    if (d.time() == QTime(0, 0))
        return d.toString("MM/dd/yyyy");
    return d.toString("MM/dd/yyyy hh:mm:ss AP");
}

}  // namespace discharge
