#pragma once
// What both request entry grids ask of the revenue codes, and how they tell the clerk.
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace charging {

// Every revenue code on file, each followed by CR/LF: the Dept.ID list.
QString RevenueCodeList();

// The stock location and inventory code of a department; none when the code is not on file.
struct RevenueLocation {
    QString LocationID;
    QString invcode;
};
std::optional<RevenueLocation> SearchRevenueLocation(const QString& strDeptID);

// A message, unless a transaction is open: then the user is not asked to answer inside it.
void Tell(const QString& text, int buttons, const QString& title = QString());

// A read-only box of the window, found by its name.
QLineEdit* LockedBox(QWidget* parent, const char* name);

}  // namespace charging
