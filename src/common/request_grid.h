#pragma once
// What both request entry grids ask of the revenue codes, and how they tell the clerk.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/wait_cursor.h"
#include "platform/vb/currency.h"

class QKeyEvent;
class QLineEdit;
class QWidget;
namespace db { class Connection; }
namespace widgets { class EntryGrid; }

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

// A key typed into a window's doctor box, as the box's KeyPress handler sees it: the handler gets
// the character by reference and may change it (the upper-casing filter), or set it to 0 to
// consume it; a changed character goes into the box in its place. True when the key was taken
// here; keys that type nothing pass.
bool DoctorBoxKeyPress(QLineEdit* box, QKeyEvent* e, const std::function<void(int& KeyAscii)>& handler);

// Makes box a doctor box: nothing edits it but a pick, and the name it shows is selected whenever
// it gets the focus, so that a key typed there asks for another doctor.
void MakeDoctorBox(QLineEdit* box);

// The box's text with the character KeyAscii typed where the clerk types it (over the selection,
// else at the cursor): what a key in the doctor box asks the doctor pick for.
QString TextWithKey(const QLineEdit* box, int KeyAscii);

// The doctor list searched with criteria; a picked doctor's name goes into box as LastName,
// separator, FirstName, a blank, MiddleName. His code; nullopt when no doctor was picked.
std::optional<QString> PickDoctor(QLineEdit* box, const QString& criteria, const QString& separator);

// A reader picked from the doctor list for a section line: his code, "DR. " + last name + "," +
// first name + " " + middle name, and his fee for the line's item by the room's class.
struct PickedReader {
    QString code;
    QString name;
    vb::Currency fee;
};
std::optional<PickedReader> PickReader(const QString& criteria, const QString& revenue, const QString& itemCode, const QString& room);

// A quantity the grid takes: a whole number of at least 1.
bool IsWholeQuantity(const QString& text);
inline const QString kQuantityRefused = "Quantity must be a whole number of at least 1.";
// A save without a line in use draws no number.
inline const QString kNothingToSave = "There is no item to save.";

// The server's time, the one every row of a save is stamped with.
QDateTime ServerDate(db::Connection& c);

// Runs post in one transaction on the session's connection, handing it the server's time; True
// when committed. A failure rolls everything back, writes its reason to the program log under
// window and, after the rollback, says "Data Not Successfully Saved." (and the line reasonOf gives
// the failure, when it gives one); a lost connection is told as every window tells it.
bool SaveInOneTransaction(const QString& window, const std::function<void(const QDateTime& serverDate)>& post,
                          const std::function<QString(const std::exception&)>& reasonOf = {});

// The wait cursor while a save runs.
using WaitCursor = ui::WaitCursor;

// True when every line in use, up to the first without a code, names its reader.
bool EveryLineHasReader(const widgets::EntryGrid& grid, int codeCol, int readerCol);

}  // namespace charging
