/*
 * Runs a walk-in entry window that saves one patient each time. Leaving the zip, town, civil
 * status or birth date box goes through eventFilter, which starts that box's lookup or the age
 * calculation; a pick fills the boxes and stores TownCode or CivilStatusCode. Save checks the date
 * and asks, then saveWalkIn draws a number and writes the patient in one transaction. Changed
 * links these parts: edits set it, it enables Save, and closing the window asks while it is true.
 */
#include "patients/frmPatients.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <utility>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/sennavic/clscodesearch.h"
#include "platform/db/connection.h"
#include "platform/program_log.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/session_state.h"
#include "common/shared_routines.h"
#include "platform/ui/look.h"

namespace {

// What the birth date box shows while nothing is typed. It must match the mask set in buildUi,
// because Save compares the two to tell an empty date from a half-typed one.
const QString kBlankDate = "__/__/____";

// A birth date box holds a date when every position is typed and the date exists.
bool isDate(const QString& shown)
{
    // An underscore left in any position fails the parse, and so does an impossible day:
    // 02/30/2000 is refused, 02/29/2000 passes.
    return QDate::fromString(shown, "MM/dd/yyyy").isValid();
}

// Sees Enter in the zip code box before it moves the focus on: Enter there looks an address up
// even in an empty box, which leaving the box does not.
class ZipEnter : public QObject {
public:
    // The window owns the filter; the flag is a reference into the form, which has to outlive it.
    ZipEnter(QWidget* window, QLineEdit* zip, bool& entered) : QObject(window), m_zip(zip), m_entered(entered) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched == m_zip) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                m_entered = true;
        }
        // The key is noted but not consumed: Enter-as-Tab still has to move the focus, and that
        // move starts the lookup.
        return false;
    }

private:
    QLineEdit* m_zip;
    bool& m_entered;
};

// The destructor restores the cursor on every way out of the scope, exceptions included.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

frmPatients::frmPatients()
{
    setCaption("Walk-In Patients");
}

QString frmPatients::NextWalkInNum(const QString& lastNum)
{
    const QString prefix = lastNum.left(1).trimmed();
    if (prefix.isEmpty() || !prefix.at(0).isLetter())
        return {};
    const QString digits = lastNum.mid(1).trimmed();
    for (const QChar ch : digits)
        if (ch < '0' || ch > '9')
            return {};
    // Eighteen digits plus one still fit in 64 bits. A longer run could overflow, and toULongLong
    // would then return 0 and restart the numbering at 1.
    if (digits.size() > 18)
        return {};
    return prefix + QString::number(digits.toULongLong() + 1);
}

// The lock comes first, so two saves cannot read the same last number. With A0099 on the counter
// and A100 already held, the loop settles on A101, and the counter then stores A101 and 101.
QString frmPatients::TakeWalkInNum(db::Connection& c)
{
    const QString who = "Patient_Data..tbLastWalkInNum";
    // The row stays locked until the save commits or rolls back: no other save reads it meanwhile.
    const db::Recordset counter = c.query("UPDATE Patient_Data..tbLastWalkInNum SET lastopd = lastopd RETURNING lastopd, transnum");
    if (counter.RecordCount() == 0)
        throw db::Error(who, "there is no walk-in counter");
    const QString last = counter.text(0, "lastopd");
    QString next = NextWalkInNum(last);
    // A number a patient already holds is passed over, so no record is ever written over.
    for (int tries = 0; !next.isEmpty(); ++tries) {
        // Stops after 10001 held candidates in a row, rather than keeping the counter row locked
        // without limit.
        if (tries > 10000)
            throw db::Error(who, "no free walk-in number");
        const bool taken = c.query("SELECT 1 AS x FROM Patient_Data..tbCashPatient WHERE HospNum = ?", {next}).RecordCount() > 0
            || c.query("SELECT 1 AS x FROM Patient_Data..tbMaster WHERE HospNum = ?", {next}).RecordCount() > 0;
        if (!taken)
            break;
        next = NextWalkInNum(next);
    }
    if (next.isEmpty())
        throw db::Error(who, "the walk-in counter holds no number");
    // Matching the old value makes the update count only if the counter still holds what was read;
    // when no row changes, the number must not be issued.
    if (c.Execute("UPDATE Patient_Data..tbLastWalkInNum SET lastopd = ?, transnum = ? WHERE lastopd = ?", {next, next.mid(1), last}) == 0)
        throw db::Error(who, "the walk-in counter was not advanced");
    return next;
}

void frmPatients::buildUi(QWidget* w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    w->setFixedSize(ui::twips(5775), ui::twips(4965));

    auto* band = new QLabel("Patients Information", w);
    band->setObjectName("lblTitle");
    band->setAlignment(Qt::AlignCenter);
    QFont bold = band->font();
    bold.setBold(true);
    bold = ui::scaledFont(bold, 1.3);
    band->setFont(bold);
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Dark);
    band->setForegroundRole(QPalette::BrightText);

    const auto edit = [w](QLineEdit*& box, const char* name, bool upper) {
        box = new QLineEdit(w);
        box->setObjectName(name);
        if (upper)
            ui::upperCaseTyping(box);
    };
    edit(txtLastName, "txtLastName", true);
    edit(txtFirstName, "txtFirstName", true);
    edit(txtMiddleName, "txtMiddleName", true);
    edit(mskBdate, "mskBdate", false);
    // displayText keeps this mask's underscores where text would drop them, so the date checks
    // read displayText.
    mskBdate->setInputMask("00/00/0000;_");
    edit(txtAge, "txtAge", false);
    edit(txtHouse, "txtHouse", true);
    edit(txtBarangay, "txtBarangay", true);
    edit(txtZipCode, "txtZipCode", false);
    edit(txtTown, "txtTown", true);
    edit(txtCivilStatus, "txtCivilStatus", true);
    const auto button = [w](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, w);
        b->setObjectName(name);
    };
    button(cmdTown, "cmdTown", "...");
    button(cmdCivilStatus, "cmdCivilStatus", "...");
    cmdTown->setFixedWidth(ui::twips(375));
    cmdCivilStatus->setFixedWidth(ui::twips(375));
    // The list offers only its two entries.
    cboSex = new QComboBox(w);
    cboSex->setObjectName("cboSex");
    button(cmdSave, "cmdSave", "&Save");
    button(cmdIgnore, "cmdIgnore", "&Ignore");
    button(cmdExit, "cmdExit", "&Exit");

    auto* grid = new QGridLayout;
    const auto caption = [w, grid](int row, const QString& text, int col = 0) {
        grid->addWidget(new QLabel(text, w), row, col);
    };
    caption(0, "Last Name");
    grid->addWidget(txtLastName, 0, 1, 1, 4);
    caption(1, "First Name");
    grid->addWidget(txtFirstName, 1, 1, 1, 4);
    caption(2, "Middle Name");
    grid->addWidget(txtMiddleName, 2, 1, 1, 4);
    caption(3, "Birth Date");
    grid->addWidget(mskBdate, 3, 1);
    caption(3, "Age", 2);
    grid->addWidget(txtAge, 3, 3, 1, 2);
    caption(4, "St./House No.");
    grid->addWidget(txtHouse, 4, 1, 1, 4);
    caption(5, "Barangay");
    grid->addWidget(txtBarangay, 5, 1, 1, 4);
    caption(6, "Town/Province");
    grid->addWidget(txtZipCode, 6, 1);
    grid->addWidget(cmdTown, 6, 2);
    grid->addWidget(txtTown, 6, 3, 1, 2);
    caption(7, "Civil Status");
    grid->addWidget(txtCivilStatus, 7, 1);
    grid->addWidget(cmdCivilStatus, 7, 2);
    caption(7, "Sex", 3);
    grid->addWidget(cboSex, 7, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(w);
    layout->addWidget(band);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Each neighbouring pair is chained. The two pick buttons stand last, so Tab goes from box to
    // box without stopping on them.
    QWidget* order[] = {txtLastName, txtFirstName, txtMiddleName, mskBdate, txtAge, txtHouse, txtBarangay, txtZipCode, txtTown,
                        txtCivilStatus, cboSex, cmdSave, cmdIgnore, cmdExit, cmdTown, cmdCivilStatus};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // textChanged also fires for text set by code, so a picked town counts as an edit. The zip
    // code and birth date boxes are not in this list.
    for (QLineEdit* box : {txtLastName, txtFirstName, txtMiddleName, txtAge, txtHouse, txtBarangay, txtTown, txtCivilStatus})
        ui::on(box, &QLineEdit::textChanged, this, &frmPatients::fieldEdited);
    for (QWidget* box : {static_cast<QWidget*>(mskBdate), static_cast<QWidget*>(txtZipCode), static_cast<QWidget*>(txtTown),
                         static_cast<QWidget*>(txtCivilStatus)})
        box->installEventFilter(this);
    ui::installEnterAsTab(w);
    // Installed after Enter-as-Tab, so it sees the key first.
    qApp->installEventFilter(new ZipEnter(w, txtZipCode, zipEntered));

    ui::on(cmdSave, &QPushButton::clicked, this, &frmPatients::cmdSave_Click);
    ui::on(cmdIgnore, &QPushButton::clicked, this, &frmPatients::cmdIgnore_Click);
    ui::on(cmdExit, &QPushButton::clicked, this, &frmPatients::cmdExit_Click);
    ui::on(cmdTown, &QPushButton::clicked, this, &frmPatients::cmdTown_Click);
    ui::on(cmdCivilStatus, &QPushButton::clicked, this, &frmPatients::cmdCivilStatus_Click);
}

void frmPatients::Form_Load()
{
    window()->move(0, 0);
    cboSex->addItems({"MALE", "FEMALE"});
    cboSex->setCurrentIndex(0);
    cmdSave->setEnabled(false);
    // A new opening starts a new registration: no code of an earlier pick goes with it.
    TownCode.clear();
    CivilStatusCode.clear();
    Changed = false;
    txtLastName->setFocus();
}

void frmPatients::Form_Unload(bool& cancel)
{
    if (Changed && MsgBox("Are you sure?", vbYesNo + vbQuestion, "Message") == vbNo)
        cancel = true;
}

void frmPatients::fieldEdited(const QString& text)
{
    Changed = !text.isEmpty();
    cmdSave->setEnabled(Changed);
}

// Going to a button must not start a lookup first: Exit would open a search nobody asked for, and
// a pick button could search twice.
bool frmPatients::causesValidation(QWidget* w) const
{
    return w != cmdSave && w != cmdIgnore && w != cmdExit && w != cmdTown && w != cmdCivilStatus;
}

bool frmPatients::eventFilter(QObject* watched, QEvent* event)
{
    // Switching to another window or opening a popup also takes the focus, but the clerk has not
    // moved on from the box, so no lookup starts.
    if (event->type() == QEvent::FocusOut && isLoaded() && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Qt has already recorded the new focus widget when FocusOut arrives. It may be null or in
        // another window, and then nothing is looked up.
        QWidget* next = QApplication::focusWidget();
        if (next && window()->isAncestorOf(next) && causesValidation(next)) {
            if (watched == txtZipCode) {
                ui::runGuarded([this] {
                    bool cancel = false;
                    txtZipCode_Validate(cancel);
                    // The window may have been closed during the search, so it is tested again.
                    if (cancel && isLoaded())
                        txtZipCode->setFocus();
                });
            } else if (watched == txtTown) {
                ui::runGuarded([this] { txtTown_Validate(); });
            } else if (watched == txtCivilStatus) {
                ui::runGuarded([this] { txtCivilStatus_Validate(); });
            } else if (watched == mskBdate) {
                ui::runGuarded([this] { mskBdate_Validate(); });
            }
        }
        // An Enter whose focus move started no lookup is forgotten here; otherwise a later Tab out
        // of the empty box would list every address.
        if (watched == txtZipCode)
            zipEntered = false;
    }
    return ui::Form::eventFilter(watched, event);
}

// Both the pick button and leaving the town box end here. Without a pick the boxes and TownCode
// stay as they were.
void frmPatients::pickTown(const QString& criteria)
{
    auto& search = *modHeartStart::state().gCodeSearch;
    if (!search.SearchListing(criteria, 0) || !isLoaded())
        return;
    const Sennavic::AddressResult& a = search.AddressRecord;
    txtZipCode->setText(a.ResultCode);
    txtTown->setText(a.Town + ", " + a.Province + " - " + a.ResultCode);
    // What the boxes show is what Save sends.
    TownCode = a.ResultCode;
}

void frmPatients::cmdTown_Click()
{
    pickTown(txtTown->text());
}

void frmPatients::txtTown_Validate()
{
    pickTown(txtTown->text());
}

void frmPatients::txtZipCode_Validate(bool& cancel)
{
    // Reads the mark and clears it in one step, so one Enter serves one lookup. An empty box left
    // by Tab returns at the next test; left by Enter, it searches with empty text.
    const bool entered = std::exchange(zipEntered, false);
    // Leaving an empty box looks nothing up; Enter there lists every address.
    if (txtZipCode->text().isEmpty() && !entered)
        return;
    auto& search = *modHeartStart::state().gCodeSearch;
    if (!search.SearchListing(txtZipCode->text(), 0)) {
        // A typed code without a pick keeps the focus in the box; an empty box lets it go, so a
        // dismissed listing does not trap the clerk.
        cancel = !txtZipCode->text().isEmpty();
        return;
    }
    if (!isLoaded())
        return;
    const Sennavic::AddressResult& a = search.AddressRecord;
    txtZipCode->setText(a.ResultCode);
    txtTown->setText(a.Town.trimmed() + ", " + a.Province);
    TownCode = a.ResultCode;
}

// List 13 answers in CivilStatusRecord, list 0 in AddressRecord. Text and code come from the same
// record, so they agree.
void frmPatients::pickCivilStatus()
{
    auto& search = *modHeartStart::state().gCodeSearch;
    if (!search.SearchListing(txtCivilStatus->text(), 13) || !isLoaded())
        return;
    txtCivilStatus->setText(search.CivilStatusRecord.CivilStatus);
    CivilStatusCode = search.CivilStatusRecord.ResultCode;
}

void frmPatients::cmdCivilStatus_Click()
{
    pickCivilStatus();
}

void frmPatients::txtCivilStatus_Validate()
{
    pickCivilStatus();
}

void frmPatients::mskBdate_Validate()
{
    // Only a whole date gives an age; anything else leaves the age as it is.
    if (isDate(mskBdate->displayText()))
        txtAge->setText(QString::number(modHeartStart::Compute_Age(mskBdate->displayText())));
}

void frmPatients::cmdIgnore_Click()
{
    // Clearing a filled name or address box fires fieldEdited with empty text, so Changed and the
    // Save button go off too.
    for (QLineEdit* box : {txtLastName, txtFirstName, txtMiddleName, txtAge, txtHouse, txtBarangay, txtZipCode, txtTown, txtCivilStatus})
        box->clear();
    mskBdate->clear();
    cboSex->setCurrentIndex(0);
    // Without this the next save would send the codes of a pick that no longer shows.
    TownCode.clear();
    CivilStatusCode.clear();
}

void frmPatients::cmdExit_Click()
{
    Unload();
}

bool frmPatients::saveWalkIn()
{
    db::Connection& c = modHeartStart::gConnection();
    const QString shown = mskBdate->displayText();
    try {
        // Opened before the number is drawn, because the counter's lock lasts as long as the
        // transaction. A throw before the commit undoes the counter's advance too, so a failed
        // save uses up no number.
        db::TransactionGuard tx(c);
        const QString hospNum = TakeWalkInNum(c);
        const bool onFile = c.query("SELECT HospNum FROM Patient_Data..tbCashPatient WHERE HospNum = ?", {hospNum}).RecordCount() > 0;
        // The arguments go by position. The first tells whether the number is already in the cash
        // patient file; a blank birth date goes as a null string, not as underscores.
        c.proc("Cardio..sp_addcashpatient",
               {onFile ? "1" : "0", hospNum, txtLastName->text(), txtFirstName->text(), txtMiddleName->text(), txtHouse->text(),
                txtBarangay->text(), TownCode, cboSex->currentText() == "MALE" ? "M" : "F", shown == kBlankDate ? QString() : shown,
                CivilStatusCode, txtAge->text()});
        tx.commit();
        return true;
    } catch (const db::ConnectionLost& e) {
        // A lost connection gets its own message; other database errors are only logged here. Both
        // then lead to the warning in cmdSave_Click.
        programlog::failed(metaObject()->className(), e);
        ui::tellConnectionLost(e);
        return false;
    } catch (const db::Error& e) {
        programlog::failed(metaObject()->className(), e);
        return false;
    }
}

void frmPatients::cmdSave_Click()
{
    const QString shown = mskBdate->displayText();
    // An empty date is accepted, but a started one must be complete: 12/__/____ stops the save.
    if (shown != kBlankDate && !isDate(shown)) {
        MsgBox("Enter Birth Date.", vbOKOnly + vbExclamation, "Warning");
        if (isLoaded())
            mskBdate->setFocus();
        return;
    }
    if (MsgBox("Are you sure?", vbYesNo + vbQuestion, "Message") == vbNo)
        return;
    bool saved = false;
    {
        // The inner block ends the wait cursor before any message box is shown.
        WaitCursor wait;
        saved = saveWalkIn();
    }
    if (!saved) {
        MsgBox("Data Not Successfully Saved!", vbOKOnly + vbExclamation, "Warning");
        return;
    }
    // Cleared before Unload, or Form_Unload would ask about a patient who was just saved.
    Changed = false;
    Unload();
}
