/*
 * Lists assessments by date range and patient name, and revokes or reprints the one on the current
 * row. Form_Load and Search_Name fill the same grid from two procedures, and CurrentAssessment
 * reads the number back from it for both actions. The grid is only a view: the revoke procedure
 * has the final word on the state, and a reprint reads its lines afresh. A successful revoke
 * closes the window.
 */
#include "assessment/frmListAssessment.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assessment/assessment_slip.h"
#include "common/request_grid.h"
#include "patients/list_windows.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/placement.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/listgrid.h"

namespace {

// The widths and the two column positions below follow the order in which the procedures return
// their columns, counted from 0. Both list queries must keep that order, or the wrong cell is
// taken for the number or the state.
const int kWidths[] = {3500, 1000, 2500, 1500, 1200, 2000};
constexpr int kAssessmentCol = 3;
constexpr int kStateCol = 5;
const QString kNothingFound = "No assessment entry found.";

// Drops the pickers' time of day, so the procedures receive plain days, month first.
QString listDate(const widgets::DateTimePicker* d) { return d->dateTime().toString("MM/dd/yyyy"); }

}  // namespace

void frmListAssessment::buildUi(QWidget* w)
{
    w->setWindowTitle("List of Assessment Entries");
    auto* top = new QVBoxLayout(w);
    auto* search = new QHBoxLayout;
    auto* label = new QLabel("PATIENT NAME :", w);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    search->addWidget(label);
    txtAssesNo = new QLineEdit(w);
    txtAssesNo->setObjectName("txtAssesNo");
    txtAssesNo->setMinimumWidth(ui::twips(4215));
    ui::upperCaseTyping(txtAssesNo);
    search->addWidget(txtAssesNo);
    cmdSearch = new QPushButton("...", w);
    cmdSearch->setObjectName("cmdSearch");
    search->addWidget(cmdSearch);
    search->addStretch();
    top->addLayout(search);

    mfgrdPatient = patients::makeListGrid(w);
    // Wide enough for the six columns as they fit the state and the date with its time.
    mfgrdPatient->setMinimumSize(ui::twips(13200), ui::twips(5295));
    top->addWidget(mfgrdPatient, 1);

    auto* bottom = new QHBoxLayout;
    auto* dates = new QGroupBox("List of Assessment", w);
    auto* d = new QHBoxLayout(dates);
    dtStart = new widgets::DateTimePicker(dates);
    dtStart->setObjectName("dtStart");
    dtEnd = new widgets::DateTimePicker(dates);
    dtEnd->setObjectName("dtEnd");
    for (auto [caption, picker] : {std::pair{"From", dtStart}, std::pair{"To", dtEnd}}) {
        auto* l = new QLabel(caption, dates);
        l->setStyleSheet("color: #800000;");
        d->addWidget(l);
        d->addWidget(picker);
    }
    bottom->addWidget(dates);
    bottom->addStretch();
    // The tuples hold the addresses of the member pointers, so the loop can assign each new button
    // to its member. The connections below need that done first.
    for (auto [member, name, caption] : {std::tuple{&cmdReprint, "cmdReprint", "&Reprint"}, std::tuple{&cmdRevoke, "cmdRevoke", "&Revoke"},
                                         std::tuple{&cmdCancel, "cmdCancel", "&Cancel"}}) {
        *member = new QPushButton(caption, w);
        (*member)->setObjectName(name);
        bottom->addWidget(*member);
    }
    top->addLayout(bottom);

    ui::on(cmdSearch, &QPushButton::clicked, this, &frmListAssessment::Search_Name);
    ui::on(txtAssesNo, &QLineEdit::returnPressed, this, &frmListAssessment::Search_Name);
    ui::on(cmdRevoke, &QPushButton::clicked, this, &frmListAssessment::cmdRevoke_Click);
    // A double click starts a revoke, not a reprint; the question asked there keeps a stray one
    // harmless.
    ui::on(mfgrdPatient, &widgets::ListGrid::DblClick, this, &frmListAssessment::cmdRevoke_Click);
    ui::on(cmdReprint, &QPushButton::clicked, this, &frmListAssessment::cmdReprint_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    // As every list of the main window: at the top left, in a fixed frame.
    // The grid gives up width where the workspace has less; its columns then scroll.
    ui::fitWithin(w, mfgrdPatient, ui::childRoom());
    patients::placeAtTopLeft(w);
}

// Opens on today's assessments. The pickers are set before the query because listDate reads them
// back. An empty day leaves the grid as it was built, without the notice a search gives.
void frmListAssessment::Form_Load()
{
    dtStart->setValue(QDateTime::currentDateTime());
    dtEnd->setValue(QDateTime::currentDateTime());
    const db::Recordset rs =
        modHeartStart::gConnection().proc("Clinical_area..sp_QuarnAssessment", {listDate(dtStart), listDate(dtEnd)});
    if (rs.RecordCount() > 0)
        Bind(rs);
}

void frmListAssessment::Bind(const db::Recordset& rs)
{
    patients::fillGrid(mfgrdPatient, rs, kWidths);
}

// Runs from the button and from Enter in the name box. The name goes to the procedure as it stands
// in the box, even when empty, and is always combined with the two dates.
void frmListAssessment::Search_Name()
{
    charging::WaitCursor hourGlass;
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnAssessmentByName",
                                                               {txtAssesNo->text(), listDate(dtStart), listDate(dtEnd)});
    // A search that finds nothing shows no other search's assessments to revoke or reprint.
    if (rs.RecordCount() > 0)
        Bind(rs);
    else
        patients::showNothingFound(mfgrdPatient, kNothingFound);
}

// An empty result means the current row is not a list row; both callers then stop without a
// message.
QString frmListAssessment::CurrentAssessment() const
{
    const int row = mfgrdPatient->Row();
    if (!patients::onListRow(mfgrdPatient))
        return QString();
    return mfgrdPatient->TextMatrix(row, kAssessmentCol);
}

// Works in two stages: the state shown in the grid refuses the plain cases, then the procedure
// attempts the revoke and reports what it found. The second stage is needed because the grid may
// be older than a payment made elsewhere.
void frmListAssessment::cmdRevoke_Click()
{
    const QString number = CurrentAssessment();
    if (number.isEmpty())
        return;
    if (MsgBox("Revoke Assessment. Are You Sure?", vbYesNo, "Message") != vbYes)
        return;
    const QString shown = mfgrdPatient->TextMatrix(mfgrdPatient->Row(), kStateCol);
    // The paid state appears either as the word itself or as text beginning with "OR"; both refuse
    // the revoke without a call to the server.
    if (shown == "PAID" || shown.startsWith("OR")) {
        MsgBox("Entry is already Paid.", vbOKOnly, "Message");
        return;
    }
    if (shown == "REVOKED") {
        MsgBox("Entry is already Revoked.", vbOKOnly, "Message");
        return;
    }
    // The server revokes only an open assessment; what it found decides the message.
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnAssessmentByAssessNum", {number});
    // Success is read from the returned row, not from the mere absence of an error. The window
    // then closes, so its outdated list cannot be used again.
    if (rs.RecordCount() > 0 && rs.value(0, "Revoked").toInt() == 1) {
        MsgBox("Data is Successfully Revoked.", vbOKOnly, "Message");
        Unload();
        return;
    }
    const QString found = rs.RecordCount() > 0 ? rs.text(0, "State") : QString();
    const int paidLine = rs.RecordCount() > 0 ? rs.value(0, "Line").toInt() : 0;
    if (paidLine > 0) {
        // Partly paid: the paid line is named, and nothing is revoked.
        MsgBox(QString("Entry is already Paid: line %1, %2.").arg(paidLine).arg(vb::Trim(rs.text(0, "Description"))), vbOKOnly, "Message");
        return;
    }
    // Compared in capitals, so the case in which the server writes the state does not matter.
    MsgBox(found.toUpper() == "REVOKED" ? "Entry is already Revoked." : "Entry is already Paid.", vbOKOnly, "Message");
}

// Rebuilds the slip from the stored details instead of the grid, which lacks the lines. Two detail
// rows, one of them with a doctor, give three slip lines.
void frmListAssessment::cmdReprint_Click()
{
    const QString number = CurrentAssessment();
    if (number.isEmpty())
        return;
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..Get_QuarnAssessmentDetails", {number});
    QList<assessment::SlipLine> lines;
    QString hospNum;
    QString idNum;
    QString reader;
    // The rows of the first print: each line, and under a line with its reader his fee.
    for (int r = 0; r < rs.RecordCount(); ++r) {
        lines << assessment::SlipLine{rs.text(r, "ItemID"), rs.text(r, "Description"), rs.text(r, "Quantity"), rs.text(r, "Amount")};
        // Overwritten on every row, even by an empty name, so after the loop it holds the last
        // row's reader. The fee line below uses it while it still belongs to the current row.
        reader = rs.text(r, "DoctorName");
        if (!rs.text(r, "DoctorID").isEmpty())
            lines << assessment::SlipLine{rs.text(r, "DoctorID"), "Prof. Fee: " + reader, "1", rs.text(r, "DoctorFee")};
        // The hospital and admission numbers are also taken from the last row, which relies on all
        // rows of one assessment belonging to the same patient.
        hospNum = rs.text(r, "HospNum");
        idNum = rs.text(r, "IdNum");
    }
    // The assessment's own admission number, not the patient's latest one; no lines print as "O".
    // The reader named is the last line's, as at the first print.
    assessment::PrintAssessmentSlip(number, lines, rs.RecordCount() > 0 ? idNum : QString("CASH"), hospNum, reader);
}
