/*
 * Finds a patient, lists the patient's charge slips and prints the chosen one again.
 * Search_Patient has the shared clsFunction object look the patient up, showPatient copies the
 * result into the boxes, and the slip list is then loaded for that number. cmdRePrint_Click takes
 * the slip's reference number from the current row, reads its saved lines, replaces this
 * workstation's print rows in one transaction and opens the report. Much of the report's heading
 * comes straight from the boxes, so they must belong to the patient whose slips are listed. The
 * number box, m_shownIdNum and the grid are therefore kept in step when an in-patient search fails
 * or a patient has no slips.
 */
#include "charging/frmRePrinting.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/clsFunction.h"
#include "charging/modCDF.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "platform/db/connection.h"
#include "platform/settings.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "platform/widgets/listgrid.h"
#include "common/report_routines.h"
#include "platform/session_state.h"
#include "common/shared_routines.h"

namespace {

// The names start with a slash because they are joined directly to the program folder when the
// report is opened.
const QString kInSlip = "/ChargeSlipNewer.RPT";
const QString kDiscountSlip = "/ChargeSlipNewDiscount_NEW.RPT";
const QString kFundSlip = "/ChargeSlip_withPDAF.RPT";

// The values are indexes into lblRequestEntry, so their order must match that array: boxHospNum is
// 0 and boxSex is 9, the last of its ten entries.
enum Box { boxHospNum, boxStatus, boxAge, boxDoctor, boxRoom, boxName, boxAccount, boxBirthDay, boxDateRequested, boxSex };

// A request date as the list or the box holds it, in another pattern; other text unchanged.
QString requestDate(const QString& shown, const char* pattern)
{
    // Seconds are tried first, then the form without them. These input patterns are Qt's, where MM
    // is the month and mm the minute; the pattern passed in is VB's, where mm straight after hh is
    // the minute. So "12/24/2026 10:15:00 AM" asked for as "mm/dd/yyyy hh:mm AMPM" becomes
    // "12/24/2026 10:15 AM".
    for (const char* f : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy hh:mm AP"}) {
        const QDateTime d = QDateTime::fromString(shown, f);
        if (d.isValid())
            return vb::Format(d, pattern);
    }
    return shown;
}

}  // namespace

frmRePrinting::frmRePrinting()
{
    setCaption("Re-Printing of ChargeSlip");
}

// The in-patient test comes first, so the fund company matters for out-patients alone.
// cmdRePrint_Click compares the returned name with kDiscountSlip to decide two of the report
// values, so a change of choice here also changes what is printed.
QString frmRePrinting::SlipFile(bool inPatient, bool withFundCompany)
{
    if (inPatient)
        return kInSlip;
    return withFundCompany ? kDiscountSlip : kFundSlip;
}

void frmRePrinting::buildUi(QWidget* w)
{
    w->resize(ui::twips(11000), ui::twips(6500));
    auto* frame = new QGroupBox(w);
    frame->setObjectName("Frame1");
    cboPatientType = new QComboBox(frame);
    cboPatientType->setObjectName("cboPatientType");
    cboPatientType->addItems({"Inpatient", "Outpatient"});
    txtRequestEntry[0] = new QLineEdit(frame);
    txtRequestEntry[0]->setObjectName("txtRequestEntry_0");
    txtRequestEntry[0]->setEnabled(false);
    ui::upperCaseTyping(txtRequestEntry[0]);
    cmdBrowse = new QPushButton("...", frame);
    cmdBrowse->setObjectName("cmdBrowse");
    cmdBrowse->setFixedWidth(ui::twips(375));
    for (int i = 0; i < int(lblRequestEntry.size()); ++i) {
        QLabel* box = new QLabel(frame);
        box->setObjectName(QString("lblRequestEntry_%1").arg(i));
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        box->setMinimumWidth(ui::twips(1500));
        lblRequestEntry[size_t(i)] = box;
    }
    txtRemarks = new QLineEdit(frame);
    txtRemarks->setObjectName("txtRemarks");

    auto* g = new QGridLayout(frame);
    // Puts the caption in the given column and its box in the next one. The grid has six columns,
    // so a box with span 3 starting at column 1 ends at column 3, and the remarks with span 5 run
    // to the right edge.
    const auto field = [&](int row, int col, const QString& caption, QWidget* box, int span = 1) {
        g->addWidget(new QLabel(caption, frame), row, col);
        g->addWidget(box, row, col + 1, 1, span);
    };
    g->addWidget(new QLabel("Patient Type", frame), 0, 0);
    g->addWidget(cboPatientType, 0, 1);
    g->addWidget(new QLabel("Admission No.", frame), 0, 2);
    auto* entry = new QHBoxLayout;
    entry->addWidget(txtRequestEntry[0]);
    entry->addWidget(cmdBrowse);
    g->addLayout(entry, 0, 3);
    field(0, 4, "Hospital No.", lblRequestEntry[boxHospNum]);
    field(1, 0, "Name", lblRequestEntry[boxName], 3);
    field(1, 4, "Account No.", lblRequestEntry[boxAccount]);
    field(2, 0, "Age", lblRequestEntry[boxAge]);
    field(2, 2, "Sex", lblRequestEntry[boxSex]);
    field(2, 4, "Status", lblRequestEntry[boxStatus]);
    field(3, 0, "BirthDay", lblRequestEntry[boxBirthDay]);
    field(3, 2, "Room", lblRequestEntry[boxRoom]);
    field(3, 4, "Date Requested", lblRequestEntry[boxDateRequested]);
    // Wide enough for a request date with its time ("12/24/2026 10:15:00 AM").
    lblRequestEntry[boxDateRequested]->setMinimumWidth(ui::twips(2700));
    field(4, 0, "Doctor", lblRequestEntry[boxDoctor], 3);
    field(5, 0, "Remarks", txtRemarks, 5);

    grdInput = new widgets::ListGrid(w);
    grdInput->setObjectName("grdInput");
    grdInput->setSelectionMode(widgets::ListGrid::flexSelectionByRow);

    cmdRePrint = new QPushButton("&Re-Print", w);
    cmdRePrint->setObjectName("cmdRePrint");
    cmdCancel = new QPushButton("&Cancel", w);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRePrint);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(w);
    layout->addWidget(frame);
    layout->addWidget(grdInput, 1);
    layout->addLayout(buttons);

    // Qt sends activated for a choice by the user, even of the item already shown, but not for
    // setCurrentIndex. Form_Load can therefore preset the type without locking it.
    ui::on(cboPatientType, &QComboBox::activated, this, &frmRePrinting::cboPatientType_Click);
    ui::on(txtRequestEntry[0], &QLineEdit::returnPressed, this, [this] { Search_Patient(txtRequestEntry[0]->text()); });
    ui::on(cmdBrowse, &QPushButton::clicked, this, &frmRePrinting::cmdBrowse_Click);
    ui::on(cmdRePrint, &QPushButton::clicked, this, &frmRePrinting::cmdRePrint_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmRePrinting::cmdCancel_Click);
    ui::on(grdInput, &widgets::ListGrid::Click, this, &frmRePrinting::grdInput_Click);
    // The combo box is watched for Enter and the window for Esc; both are handled in eventFilter.
    cboPatientType->installEventFilter(this);
    w->installEventFilter(this);
}

void frmRePrinting::Form_Load()
{
    // As an MDI child the form sits inside a subwindow, so it is the subwindow that must be moved
    // to the top left corner.
    if (QWidget* sub = window()->parentWidget(); sub && sub->inherits("QMdiSubWindow"))
        sub->move(0, 0);
    m_shownIdNum.clear();
    cboPatientType->setCurrentIndex(0);
    // Called for its effect on the number box. It also locks the patient type, so the type must be
    // enabled again after it, not before.
    Enable_Search();
    cboPatientType->setEnabled(true);
}

bool frmRePrinting::eventFilter(QObject* watched, QEvent* event)
{
    if (isLoaded() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter accepts the type already shown, just as picking it from the list does. The key is
        // consumed and goes no further.
        if (watched == cboPatientType && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ui::runGuarded([this] { Enable_Search(); });
            return true;
        }
        if (watched == window() && key == Qt::Key_Escape) {
            ui::runGuarded([this] { Unload(); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void frmRePrinting::cboPatientType_Click()
{
    Enable_Search();
}

// The patient type is fixed from the first choice until the window opens again.
void frmRePrinting::Enable_Search()
{
    cboPatientType->setEnabled(false);
    txtRequestEntry[0]->setEnabled(true);
}

// Searches with whatever the number box holds, which may be nothing. The form may have been closed
// during the search, so it is checked before the focus goes back to the number box.
void frmRePrinting::cmdBrowse_Click()
{
    Search_Patient(txtRequestEntry[0]->text());
    if (isLoaded() && txtRequestEntry[0]->isVisible())
        txtRequestEntry[0]->setFocus();
}

void frmRePrinting::cmdCancel_Click()
{
    Unload();
}

// Copies the patient last found from the shared clsFunction object, so it must follow a successful
// GetPatient and come before another lookup changes that object. The request date is not among
// these fields; it comes from the slip list.
void frmRePrinting::showPatient()
{
    clsFunction& f = modHeartStart::gFunction();
    lblRequestEntry[boxHospNum]->setText(f.HospNum);
    txtRequestEntry[0]->setText(f.IdNum);
    lblRequestEntry[boxRoom]->setText(f.RoomID);
    lblRequestEntry[boxName]->setText(f.FullName);
    lblRequestEntry[boxAccount]->setText(f.AccountNum);
    lblRequestEntry[boxAge]->setText(QString::number(modHeartStart::Compute_Age(f.BirthDay)));
    lblRequestEntry[boxSex]->setText(f.Sex);
    lblRequestEntry[boxStatus]->setText(f.Status);
    lblRequestEntry[boxDoctor]->setText(f.Doctor);
    lblRequestEntry[boxBirthDay]->setText(f.BirthDay);
    txtRemarks->setText(f.Remarks);
    // Kept so that a later in-patient search that finds nobody can put this number back in the
    // box.
    m_shownIdNum = f.IdNum;
}

void frmRePrinting::clearPatient()
{
    txtRequestEntry[0]->clear();
    m_shownIdNum.clear();
    if (txtRequestEntry[0]->isVisible())
        txtRequestEntry[0]->setFocus();
    for (const Box b : {boxHospNum, boxRoom, boxName, boxAccount, boxAge, boxSex, boxStatus, boxDoctor, boxBirthDay})
        lblRequestEntry[b]->clear();
    // An empty source and a row count cut down to the fixed rows leave no slip to pick, so
    // cmdRePrint_Click stops at its first test.
    grdInput->setDataSource(db::Recordset());
    grdInput->setRows(grdInput->FixedRows());
}

// Runs from Enter in the number box and from the browse button. An in-patient who is not found
// ends the search with the old list still standing, while an out-patient search goes on to the
// slip list either way.
void frmRePrinting::Search_Patient(const QString& text)
{
    clsFunction& f = modHeartStart::gFunction();
    const QString type = cboPatientType->currentText();
    QString idNum;
    if (type == "Inpatient") {
        const bool found = f.GetPatient("I", text);
        // The form can be closed before the lookup returns; its boxes must then be left alone.
        if (!isLoaded())
            return;
        if (!found) {
            // The box shows the listed patient's number again, not the text that found nobody:
            // a reprint never goes out under another admission than its patient's.
            txtRequestEntry[0]->setText(m_shownIdNum);
            return;
        }
        showPatient();
        idNum = f.IdNum;
    } else if (type == "Outpatient") {
        const bool found = f.GetPatient("O", text);
        if (!isLoaded())
            return;
        if (found)
            showPatient();
        else
            txtRequestEntry[0]->setText(f.IdNum);  // the number whose slips are listed
        idNum = vb::Trim(f.IdNum);
    } else {
        return;
    }
    db::Recordset slips = modHeartStart::gConnection().proc("Clinical_area..sp_Quarn_GetChargeSlip", {idNum});
    // Tested before the records are moved into the grid, since slips must not be read after the
    // move.
    if (slips.RecordCount() == 0) {
        MsgBox("No Charges.", vbOKOnly, "Message");
        clearPatient();
        return;
    }
    grdInput->setFixedRows(1);
    grdInput->setFixedCols(0);
    grdInput->setDataSource(std::move(slips));
    const int widths[] = {2000, 1500, 800, 3100, 1000, 1200, 2000};
    // Stops at the last column there is if the procedure returns fewer than seven.
    for (int c = 0; c < 7 && c < grdInput->Cols(); ++c)
        grdInput->setColWidth(c, widths[c]);
    // Row 1 is the first slip, as row 0 is the fixed heading row; column 6 holds the request date.
    const QString first = grdInput->TextMatrix(1, 6);
    // An in-patient's date is shown just as listed, an out-patient's without seconds. A click on a
    // row later shows either kind with seconds.
    lblRequestEntry[boxDateRequested]->setText(type == "Inpatient" ? first : requestDate(first, "mm/dd/yyyy hh:mm AMPM"));
}

void frmRePrinting::grdInput_Click()
{
    // A click on the heading is ignored, and column 6 exists only when there are at least seven
    // columns.
    if (grdInput->Row() < grdInput->FixedRows() || grdInput->Cols() < 7)
        return;
    lblRequestEntry[boxDateRequested]->setText(requestDate(grdInput->TextMatrix(grdInput->Row(), 6), "mm/dd/yyyy hh:mm:ss AMPM"));
}

// Reads the slip afresh by its reference number instead of printing the grid's text. Everything
// the report needs from the saved lines is gathered before the transaction, and the report opens
// after it.
void frmRePrinting::cmdRePrint_Click()
{
    // Needs at least one slip, a current row below the heading and column 1, which holds the
    // reference number.
    if (grdInput->Rows() <= grdInput->FixedRows() || grdInput->Cols() < 2 || grdInput->Row() < grdInput->FixedRows())
        return;
    const QString company = modHeartStart::Get_CompanyName(lblRequestEntry[boxAccount]->text());
    const QString refNum = grdInput->TextMatrix(grdInput->Row(), 1);
    db::Connection& c = modHeartStart::gConnection();
    const db::Recordset lines = c.proc("Clinical_area..sp_Quarn_GetChargeSlipByRefNum", {refNum});
    if (lines.RecordCount() == 0)
        return;
    clsFunction& f = modHeartStart::gFunction();
    // The date, slip number, host code and discount type are taken from the first line and stand
    // for the whole slip.
    const QString transDate = vb::Format(lines.toDateTime(0, "trans. date"), "mm/dd/yyyy hh:mm AMPM");
    const QString slipNo = lines.text(0, "charge slip no.");
    const QString hostCode = lines.text(0, "HostCode");
    // The saved lines say whether the slip was discounted; a discount type without a name on file
    // prints as its code, never as no discount.
    const QString discountType = vb::Trim(lines.text(0, "DiscountType"));
    QString discount = f.GetDiscountDescription(discountType);
    if (discount.isEmpty())
        discount = discountType;
    const QString admission = vb::Trim(txtRequestEntry[0]->text());
    const QString payOrService = f.isPayOrService(admission);
    const auto& st = modHeartStart::state();
    // Without a current user the code is empty and printing still goes on; the employee name below
    // is guarded in the same way.
    const QString user = st.gCurrentUser ? st.gCurrentUser->EmployeeCode : QString();

    {
        // The rows are replaced whole: a failure leaves the last print's rows as they were.
        db::TransactionGuard tx(c);
        c.proc("RADIOLOGY..spRadio_GenerateChargeSlip", {slipNo, user});
        // Host_ID() is the SQL Server function for the calling workstation, so rows of other
        // workstations stay. The delete must come before the loop, or it would remove the new rows
        // as well.
        c.Execute("DELETE FROM Clinical_area..tbQuarnChargeSlip WHERE HostID = Host_ID()");
        // One row is saved per line, with the same discount text and host code on each. A line
        // whose net amount is null is saved with "0".
        for (int r = 0; r < lines.RecordCount(); ++r)
            c.proc("Clinical_area..Quarn_savechargeslip",
                   {lines.text(r, "Code"), lines.text(r, "Examination"), lines.value(r, "Quantity"), lines.value(r, "Amount"),
                    vb::Format(lines.toDateTime(r, "RequestDate"), "mm/dd/yyyy hh:mm:ss AMPM"), discount,
                    lines.isNull(r, "NetAmount") ? QString("0") : lines.text(r, "NetAmount"), hostCode, lines.text(r, "LineStatus")});
        // If a call above throws, this is not reached and the old rows stand. The commit comes
        // before the report is opened, because the slip is printed from these rows.
        tx.commit();
    }

    // The file the slip was printed on at its save.
    const QString file = SlipFile(cboPatientType->currentText() == "Inpatient", modCDF::With_CDFCompany(admission));
    // Two values depend on this: the discount slip gets the request date with seconds and the old
    // hospital number, while the other slips get the date as shown and an empty text.
    const bool discountSlip = file.compare(kDiscountSlip, Qt::CaseInsensitive) == 0;
    const QString dateRequested = lblRequestEntry[boxDateRequested]->text();
    // The list carries no names, so a value is known by its position alone. A value that does not
    // apply is passed as an empty text and not left out, which would shift those after it.
    const QList<QVariant> values{"QUARNELLE CC NO. " + vb::Trim(slipNo),
                                 lblRequestEntry[boxName]->text(),
                                 company,
                                 txtRequestEntry[0]->text(),
                                 st.gCurrentUser ? st.gCurrentUser->EmployeeName : QString(),
                                 txtRemarks->text(),
                                 transDate,
                                 lblRequestEntry[boxHospNum]->text(),
                                 lblRequestEntry[boxRoom]->text(),
                                 st.gCompanyName,
                                 st.gCompanyAddress,
                                 lblRequestEntry[boxAge]->text(),
                                 lblRequestEntry[boxSex]->text(),
                                 lblRequestEntry[boxStatus]->text(),
                                 lblRequestEntry[boxDoctor]->text(),
                                 discountSlip ? requestDate(dateRequested, "mm/dd/yyyy hh:mm:ss AMPM") : dateRequested,
                                 lblRequestEntry[boxBirthDay]->text(),
                                 discountSlip ? modHeartStart::Get_OldHospNum(vb::Trim(lblRequestEntry[boxHospNum]->text())) : QString(),
                                 payOrService,  // the classification the first print carried, on every file
                                 hostCode,
                                 user};
    modHeartStart::Open_Report(settings::current().programFolder + file, values);
    modHeartStart::Show_Report(false, "", false, true);
}
