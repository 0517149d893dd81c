#include "patients/frmCommunication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "charging/frmOutRequest.h"
#include "charging/frmRequest.h"
#include "components/quiltor/clsPatientSearch.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "platform/db/connection.h"
#include "patients/list_windows.h"
#include "platform/ui/connect.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/listgrid.h"
#include "shell/session_state.h"
#include "shell/shared_routines.h"

namespace {

const int kWidths[] = {1000, 4000, 0, 600, 3000, 2000, 3000, 1500, 0, 0, 0};

}  // namespace

frmCommunication::frmCommunication()
{
    setCaption("Communication File");
    connect(this, &ui::Form::unloaded, this, [this] {
        mfgrdPatient = nullptr;
        cmdRefresh = cmdRevoke = cmdChoose = cmdCancel = nullptr;
    });
}

void frmCommunication::buildUi(QWidget* w)
{
    w->setFixedSize(ui::twips(11805), ui::twips(6765));
    QFont arial("Arial");
    arial.setPointSizeF(8.25);
    w->setFont(arial);

    mfgrdPatient = patients::makeListGrid(w);
    auto* hint = new QLabel("Double click patient or Click button to choose.", w);
    hint->setObjectName("Label1");
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    QPalette blue = hint->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    hint->setPalette(blue);

    QFont sans("MS Sans Serif");
    sans.setPointSizeF(8.25);
    const auto button = [&](QPushButton*& b, const char* text, const char* name) {
        b = new QPushButton(text, w);
        b->setObjectName(name);
        b->setFont(sans);
        b->setFixedSize(ui::twips(1155), ui::twips(375));
    };
    button(cmdRefresh, "&Refresh", "cmdRefresh");
    button(cmdRevoke, "&Revoke", "cmdRevoke");
    button(cmdChoose, "&Choose", "cmdChoose");
    button(cmdCancel, "C&ancel", "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdRefresh, cmdRevoke, cmdChoose, cmdCancel})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 4, 4);
    layout->addWidget(mfgrdPatient, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    ui::on(cmdRefresh, &QPushButton::clicked, this, &frmCommunication::cmdRefresh_Click);
    ui::on(cmdRevoke, &QPushButton::clicked, this, &frmCommunication::cmdRevoke_Click);
    ui::on(cmdChoose, &QPushButton::clicked, this, &frmCommunication::cmdChoose_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmCommunication::cmdCancel_Click);
    ui::on(mfgrdPatient, &widgets::ListGrid::DblClick, this, &frmCommunication::cmdChoose_Click);
    ui::on(mfgrdPatient, &widgets::ListGrid::EnterCell, this, [this] {
        mfgrdPatient->setCol(0);
        cmdChoose->setEnabled(true);
    });
    QObject::connect(mfgrdPatient, &widgets::ListGrid::KeyPress, this, [this](int& KeyAscii) {
        if (KeyAscii != 13)
            return;
        KeyAscii = 0;
        ui::runGuarded([this] { cmdChoose_Click(); });
    });
    patients::placeAtTopLeft(w);
}

void frmCommunication::Form_Load()
{
    Refresh();
}

bool frmCommunication::Refresh()
{
    db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnCommunication");
    if (rs.RecordCount() == 0) {
        Unload();
        return false;
    }
    mfgrdPatient->setUpdatesEnabled(false);
    mfgrdPatient->setDataSource(std::move(rs));
    for (int c = 0; c < 11 && c < mfgrdPatient->Cols(); ++c)
        mfgrdPatient->setColWidth(c, kWidths[c]);
    mfgrdPatient->setUpdatesEnabled(true);
    mfgrdPatient->viewport()->update();
    return true;
}

QString frmCommunication::cell(int col) const
{
    const int row = mfgrdPatient->Row();
    if (row < mfgrdPatient->FixedRows() || row >= mfgrdPatient->Rows() || col >= mfgrdPatient->Cols())
        return {};
    return mfgrdPatient->TextMatrix(row, col).trimmed();
}

void frmCommunication::cmdRefresh_Click()
{
    Refresh();
}

void frmCommunication::cmdChoose_Click()
{
    const QString idNum = cell(0);
    if (idNum.isEmpty()) {
        Unload();
        return;
    }
    const QString room = cell(3);
    const QString patientType = cell(8);
    const QString requestNum = cell(10);
    if (modHeartStart::Check_OpenTransaction(requestNum))
        return;
    if (patientType == "I") {
        const auto& admission = modHeartStart::state().gAdmission;
        if (!admission || !admission->OpenAdmission(idNum))
            return;
        frmRequest& entry = frmRequest::Default();
        entry.PatIdNum = idNum;
        entry.RequestNum = requestNum;
        entry.CashBasis = false;
        entry.PatientType = "I";
        entry.NurseCommnunication = true;
        entry.ShowCommunication = [] { Default().Show(); };
        entry.Show();
        Unload();
    } else if (patientType == "O") {
        if (modHeartStart::gConnection().proc("Cardio..sp_searchoutpatient", {idNum}).RecordCount() == 0)
            return;
        frmOutRequest& entry = frmOutRequest::Default();
        entry.Idnumber = idNum;
        entry.RequestNum = requestNum;
        entry.CashBasis = false;
        entry.RoomID = room;
        entry.NurseCommnunication = true;
        entry.ShowModal();
        Unload();
    }
}

void frmCommunication::cmdRevoke_Click()
{
    const QString requestNum = cell(10);
    if (requestNum.isEmpty())
        return;
    if (MsgBox("Are You Sure You Want to Revoke Request?", vbYesNo, ui::programTitle()) != vbYes) {
        MsgBox("Request Not Successfuly Revoked!", vbExclamation, ui::programTitle());
        return;
    }
    const auto& user = modHeartStart::state().gCurrentUser;
    db::Connection& c = modHeartStart::gConnection();
    int revoked = 0;
    {
        // The ward request's rows and its log book rows change together; the outcome is told after.
        db::TransactionGuard tx(c);
        const db::Recordset rs = c.proc("Clinical_AREA..sp_QuarnRevokeNurseRequest", {requestNum, user ? user->EmployeeCode : QString()});
        revoked = rs.RecordCount() ? int(rs.toInt(0, "Revoked")) : 0;
        tx.commit();
    }
    // Taken over on another workstation meanwhile: nothing was revoked, and the list shows it gone.
    if (revoked == 0)
        MsgBox("Request Not Successfuly Revoked!", vbExclamation, ui::programTitle());
    else
        MsgBox("Request Successfuly Revoked!", vbInformation, ui::programTitle());
    Refresh();
}

void frmCommunication::cmdCancel_Click()
{
    Unload();
}
