#include "charging/frmOutRequest.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "charging/clsComputeDiscount.h"
#include "charging/clsFunction.h"
#include "charging/clsPDAF.h"
#include "charging/frmPDAF.h"
#include "charging/modCDF.h"
#include "charging/request_grid.h"
#include "charging/request_pricing.h"
#include "components/dorvane/clsPatient.h"
#include "components/pellox100/KeyPress.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "components/prjkestrin/clsListDrugs.h"
#include "components/prjvolmar/clsDrug.h"
#include "components/sennavic/clscodesearch.h"
#include "platform/db/text.h"
#include "platform/settings.h"
#include "platform/ui/connect.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/entrygrid.h"
#include "shell/report_routines.h"
#include "shell/session_state.h"
#include "shell/shared_routines.h"

using widgets::EntryGrid;

namespace {

enum Col {
    colDept = 1,
    colCode = 2,
    colDescription = 3,
    colType = 4,
    colQuantity = 5,
    colAmtItem = 6,
    colAmount = 7,
    colNet = 8,
    colDiscount = 9,
    colRevenue = 10,
    colDoctorsID = 11,
    colDoctor = 12,
    colDoctorFee = 13,
    colBack = 14,
    colLocation = 15,
    colInvCode = 16,
};

const QString kCrLf = "\r\n";

QString money(vb::Currency amount) { return vb::Format(amount, "#####00.00"); }

const QList<int> kWidths{400, 800, 800, 2500, 1300, 1000, 1000, 1000, 1000, 1000, 800, 1300, 3000, 1500, 10};

QLineEdit* lockedBox(QWidget* parent, const char* name, int maxLength = 0)
{
    QLineEdit* t = charging::LockedBox(parent, name);
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return t;
}

QLabel* namedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A label and its box on one row of a frame's grid.
void addField(QGridLayout* grid, int row, int col, QWidget* box, const QString& caption, QLabel* label = nullptr)
{
    grid->addWidget(label ? label : new QLabel(caption, box->parentWidget()), row, col);
    grid->addWidget(box, row, col + 1);
}

// A date column as "MM/dd/yyyy", whether the finder returns a timestamp or the text already.
QString dateText(const QVariant& v)
{
    const int type = v.metaType().id();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate)
        return vb::Format(v.toDateTime(), "mm/dd/yyyy");
    const QString text = v.toString().trimmed();
    const QDateTime stored = QDateTime::fromString(text, Qt::ISODate);
    return stored.isValid() ? vb::Format(stored, "mm/dd/yyyy") : text;
}

const QString kNotFound = "No Existing Patient Found.";
const QString kCleared = "Patient`s account is alreary cleared. Contact Billing for Information.";

}  // namespace

frmOutRequest::frmOutRequest()
{
    setCaption("OutPatient Request Entry");
}

frmOutRequest::~frmOutRequest() = default;

clsPDAF& frmOutRequest::PatientFund()
{
    if (!m_fund)
        m_fund = std::make_unique<clsPDAF>();
    return *m_fund;
}

void frmOutRequest::buildUi(QWidget* w)
{
    w->setFont(QFont("Arial", 9));

    auto* fraPatient = new QGroupBox("Patient's Information", w);
    fraPatient->setObjectName("fraPatient");
    txtLname = lockedBox(fraPatient, "txtLname", 30);
    txtFname = lockedBox(fraPatient, "txtFname", 30);
    txtMname = lockedBox(fraPatient, "txtMname", 30);
    txtBdate = lockedBox(fraPatient, "txtBdate");
    txtAge = lockedBox(fraPatient, "txtAge");
    txtHeight = lockedBox(fraPatient, "txtHeight");
    txtWeight = lockedBox(fraPatient, "txtWeight");
    txtSex = lockedBox(fraPatient, "txtSex");
    auto* pat = new QGridLayout(fraPatient);
    addField(pat, 0, 0, txtLname, "Family Name ");
    addField(pat, 1, 0, txtFname, "Given Name  ");
    addField(pat, 2, 0, txtMname, "Middle Name ");
    addField(pat, 0, 2, txtBdate, "Birth Date");
    addField(pat, 1, 2, txtAge, "Age");
    addField(pat, 2, 2, txtSex, "Sex");
    addField(pat, 0, 4, txtHeight, "Height");
    addField(pat, 1, 4, txtWeight, "Weight");

    auto* fraHospital = new QGroupBox("Hospital Information", w);
    fraHospital->setObjectName("fraHospital");
    txtHospNum = lockedBox(fraHospital, "txtHospNum", 15);
    txtIdNum = lockedBox(fraHospital, "txtIdNum", 20);
    txtAdmDate = lockedBox(fraHospital, "txtAdmDate", 15);
    txtRoom = lockedBox(fraHospital, "txtRoom");
    lblOrNum = namedLabel("OR No.", "lblOrNum", fraHospital);
    txtOrNo = lockedBox(fraHospital, "txtOrNo");
    lblAmount = namedLabel("Amount", "lblAmount", fraHospital);
    txtAmount = lockedBox(fraHospital, "txtAmount");
    txtDoctor = new QLineEdit(fraHospital);
    txtDoctor->setObjectName("txtDoctor");
    txtDoctor->installEventFilter(this);
    auto* hosp = new QGridLayout(fraHospital);
    addField(hosp, 0, 0, txtHospNum, "Hospital No.");
    addField(hosp, 1, 0, txtIdNum, "Admission No.");
    addField(hosp, 2, 0, txtAdmDate, "Admission Date");
    addField(hosp, 0, 2, txtRoom, "Room No.");
    addField(hosp, 1, 2, txtOrNo, "", lblOrNum);
    addField(hosp, 2, 2, txtAmount, "", lblAmount);
    hosp->addWidget(new QLabel("Doctor", fraHospital), 3, 0);
    hosp->addWidget(txtDoctor, 3, 1, 1, 3);

    auto* top = new QHBoxLayout;
    top->addWidget(fraPatient, 1);
    top->addWidget(fraHospital, 1);

    auto* fraExams = new QGroupBox("Exams Requested", w);
    fraExams->setObjectName("fraExams");
    auto* fraClassification = new QGroupBox("Patient Classification", fraExams);
    fraClassification->setObjectName("fraClassification");
    optPay = new QRadioButton("Pay", fraClassification);
    optPay->setObjectName("optPay");
    optService = new QRadioButton("Service", fraClassification);
    optService->setObjectName("optService");
    auto* cls = new QHBoxLayout(fraClassification);
    cls->addWidget(optPay);
    cls->addWidget(optService);
    fraClassification->setEnabled(false);
    auto* fraDiscount = new QGroupBox("Discount Type", fraExams);
    fraDiscount->setObjectName("fraDiscount");
    lblDiscount = namedLabel("NO DISCOUNT", "lblDiscount", fraDiscount);
    auto* disc = new QHBoxLayout(fraDiscount);
    disc->addWidget(lblDiscount);
    fraDiscount->setEnabled(false);

    QFont big("Arial", 14);
    big.setBold(true);
    auto total = [&](const char* name) {
        QLineEdit* t = charging::LockedBox(fraExams, name);
        t->setAlignment(Qt::AlignRight);
        t->setFont(big);
        return t;
    };
    txtNetAmount = total("txtNetAmount");
    txtDiscount = total("txtDiscount");
    txtGross = total("txtGross");
    grdInput = new EntryGrid(fraExams);
    grdInput->setObjectName("grdInput");
    auto* exams = new QGridLayout(fraExams);
    exams->addWidget(fraClassification, 0, 0, 2, 1);
    exams->addWidget(fraDiscount, 0, 1, 2, 1);
    exams->addWidget(new QLabel("Net Amount", fraExams), 0, 2, Qt::AlignRight);
    exams->addWidget(txtNetAmount, 0, 3);
    exams->addWidget(new QLabel("Discount", fraExams), 0, 4, Qt::AlignRight);
    exams->addWidget(txtDiscount, 0, 5);
    exams->addWidget(new QLabel("Gross Amount", fraExams), 1, 4, Qt::AlignRight);
    exams->addWidget(txtGross, 1, 5);
    exams->addWidget(grdInput, 2, 0, 1, 6);
    exams->setColumnStretch(1, 1);

    lblCompany = namedLabel("", "lblCompany", w);
    cmdCDF = new QPushButton("CDF Viewing", w);
    cmdCDF->setObjectName("cmdCDF");
    cmdSavePrint = new QPushButton("Save and &Print", w);
    cmdSavePrint->setObjectName("cmdSavePrint");
    cmdSave = new QPushButton("&Save", w);
    cmdSave->setObjectName("cmdSave");
    cmdClose = new QPushButton("&Exit", w);
    cmdClose->setObjectName("cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCompany);
    buttons->addStretch();
    buttons->addWidget(cmdCDF);
    buttons->addWidget(cmdSavePrint);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(w);
    layout->addLayout(top);
    layout->addWidget(fraExams, 1);
    layout->addLayout(buttons);
    w->resize(ui::twips(15300), ui::twips(8200));

    ui::on(cmdSave, &QPushButton::clicked, this, &frmOutRequest::cmdSave_Click);
    ui::on(cmdSavePrint, &QPushButton::clicked, this, &frmOutRequest::cmdSavePrint_Click);
    ui::on(cmdCDF, &QPushButton::clicked, this, &frmOutRequest::cmdCDF_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmOutRequest::cmdClose_Click);
    ui::on(grdInput, &EntryGrid::EnterCell, this, &frmOutRequest::grdInput_EnterCell);
    ui::on(grdInput, &EntryGrid::CellLookup, this, &frmOutRequest::grdInput_CellLookup);
    ui::on(grdInput, &EntryGrid::CellChange, this, &frmOutRequest::grdInput_CellChange);
    // KeyAscii travels by reference, so this one is connected directly, still guarded.
    connect(
        grdInput, &EntryGrid::KeyPress, this, [this](int& KeyAscii) { ui::runGuarded([&] { grdInput_KeyPress(KeyAscii); }); },
        Qt::DirectConnection);
}

void frmOutRequest::Form_Load()
{
    Initialize_TableInput();
    LookupFailed = false;
    SaveInProgress = false;
    FirstActivation = true;
    CloseWithoutAsking = false;
    RequestDoctorID.clear();
    AccountNum.clear();
    AccountCompany.clear();
    PrevCivilStatus.clear();
    PrevDateRequested.clear();
    PrevRemarks.clear();
    NurseRequestNums.clear();
    m_patientFound = false;
    m_fundPays = false;
    m_discountType.clear();
    m_posted = false;
    window()->move(0, 0);
    for (QLineEdit* t : {txtNetAmount, txtDiscount, txtGross})
        t->setText("0.00");
    cmdCDF->setVisible(false);
    enableSaving(false);
    for (QWidget* c : {static_cast<QWidget*>(lblOrNum), static_cast<QWidget*>(txtOrNo), static_cast<QWidget*>(lblAmount),
                       static_cast<QWidget*>(txtAmount)})
        c->setEnabled(false);

    // No patient until this opening's own is known: a lookup never prices with the last one's.
    modHeartStart::gComputeDiscount().setHospNum(QString());
    modHeartStart::gComputeDiscount().setIdNum(QString());
    if (CashBasis) {
        m_patientFound = Load_WalkIn();
    } else {
        // A cleared account is refused; the first activation closes the window.
        if (modHeartStart::Is_DischargeCleared(Idnumber)) {
            MsgBox(kCleared, vbInformation, "Message");
            return;
        }
        m_patientFound = Load_OutPatient();
    }
    if (!m_patientFound)
        MsgBox(kNotFound, vbInformation, "Message");
    Load_Discount();

    Load_PreviousRecord();
    if (NurseCommnunication)
        Fill_WardRequest();
    else
        NurseRequestNums = QStringList(6);
    if (CashBasis)
        Fill_CashReceipt();
    grdInput->setRow(1);
    grdInput->setCol(colDept);
    if (grdInput->isVisible())
        grdInput->setFocus();
    Check_Fund();
}

bool frmOutRequest::Load_WalkIn()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnSearchCashPatient", {Idnumber});
    if (rs.RecordCount() == 0)
        return false;
    txtIdNum->setText(Idnumber);
    txtHospNum->setText(rs.text(0, "HospNum"));
    txtAdmDate->setText(vb::Format(QDate::currentDate(), "mm/dd/yyyy"));
    txtLname->setText(rs.text(0, "LastName"));
    txtFname->setText(rs.text(0, "FirstName"));
    txtMname->setText(rs.text(0, "MiddleName"));
    txtAge->setText(rs.text(0, "Age"));
    txtSex->setText(rs.text(0, "Sex"));
    // "01/01/1900" is the finder's mark of a birth date not recorded.
    const QString born = dateText(rs.value(0, "BirthDate"));
    if (born != "01/01/1900")
        txtBdate->setText(born);
    txtRoom->setText("OPD");
    return true;
}

bool frmOutRequest::Load_OutPatient()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnSearchOutPatient", {Idnumber});
    if (rs.RecordCount() == 0)
        return false;
    txtIdNum->setText(Idnumber);
    txtHospNum->setText(rs.text(0, "HospNum"));
    if (!rs.isNull(0, "AdmDate"))
        txtAdmDate->setText(dateText(rs.value(0, "AdmDate")));
    RequestDoctorID = rs.text(0, "doctorid1");
    AccountNum = rs.text(0, "AccountNum");
    Dorvane::clsPatientMaster* master = modHeartStart::state().gPatientMaster;
    if (master && master->LoadPatient(rs.text(0, "HospNum"))) {
        txtLname->setText(master->LastName);
        txtFname->setText(master->FirstName);
        txtMname->setText(master->MiddleName);
        txtAge->setText(master->Age);
        txtSex->setText(master->Sex);
        txtBdate->setText(vb::Format(master->BirthDate, "mm/dd/yyyy"));
        AccountCompany = modHeartStart::Get_CompanyName(AccountNum);
        lblCompany->setText("Company:" + AccountCompany);
    }
    txtRoom->setText(RoomID);
    const bool pay = modHeartStart::gFunction().isPayOrService(vb::Trim(txtIdNum->text())) == "PAY";
    optPay->setChecked(pay);
    optService->setChecked(!pay);
    return true;
}

// The discount of this opening's own patient, a walk-in's too; a fund company that pays the
// charges leaves none. The lines are priced under it, so no other patient's discount shows.
void frmOutRequest::Load_Discount()
{
    clsComputeDiscount& d = modHeartStart::gComputeDiscount();
    const QString idNum = vb::Trim(txtIdNum->text());
    if (modCDF::With_CDFCompany(vb::Trim(Idnumber))) {
        clsPDAF& fund = PatientFund();
        fund.HospNum = txtHospNum->text();
        fund.IdNum = Idnumber;
        fund.DeptID = "QN";
        fund.Show_FundBalance();
        m_fundPays = fund.OutputFundBalance() != vb::Currency();
    }
    d.setHospNum(m_fundPays ? QString() : vb::Trim(txtHospNum->text()));
    d.setIdNum(m_fundPays ? QString() : idNum);
    d.getMSSClassification();
    d.getDiscountType();
    m_discountType = vb::Trim(d.DiscountType());
    QString label = d.DiscountType() + " - " + d.DiscountName() + " ";
    if (!d.MSSClassification().isEmpty())
        label += "Class: " + d.MSSClassification();
    lblDiscount->setText(m_fundPays ? QString() : label);
    if (m_discountType.isEmpty()) {
        QList<int> widths = kWidths;
        widths[colNet] = 0;
        widths[colDiscount] = 0;
        grdInput->SetColumnWidths(widths);
    }
}

void frmOutRequest::Load_PreviousRecord()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..spQuarn_SearchPreviousPatient", {"O", 2, Idnumber});
    if (rs.RecordCount() == 0) {
        PrevCivilStatus = PrevDateRequested = PrevRemarks = "N/A";
        return;
    }
    PrevCivilStatus = rs.text(0, "CivilStatus");
    PrevDateRequested = rs.text(0, "DateRequested");
    PrevRemarks = rs.text(0, "Remarks");
}

void frmOutRequest::Fill_WardRequest()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_Quarncommsearchexam_ByRequestNum", {RequestNum});
    const int n = rs.RecordCount();
    NurseRequestNums = QStringList(n + 1);
    if (n > 0) {
        grdInput->setFixedCols(1);
        grdInput->setFixedRows(1);
        grdInput->setCols(17);
        grdInput->setRows(n + 2);
        grdInput->RebuildGrid();
        // The clerk may still set Dept.ID, the reader and the reader's fee.
        for (const int c : {2, 3, 4, 5, 6, 8, 9, 7, 10})
            grdInput->LockColumn(c);
    }
    clsFunction& f = modHeartStart::gFunction();
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        const QString item = rs.text(i, "ItemID");
        grdInput->SetCellText(row, colDept, "QN");
        grdInput->SetCellText(row, colCode, item);
        grdInput->SetCellText(row, colDescription, rs.text(i, "Exam"));
        grdInput->SetCellText(row, colType, "STATION");
        grdInput->SetCellText(row, colQuantity, rs.text(i, "Quantity"));
        // The ward's amount stands: no new price lookup.
        grdInput->SetCellText(row, colAmount, rs.text(i, "Amount"));
        grdInput->SetCellText(row, colAmtItem, rs.text(i, "Amount"));
        grdInput->SetCellText(row, colRevenue, "QN");
        PriceDiscount(row);
        if (optPay->isChecked())
            grdInput->SetCellText(row, colDoctorFee, f.ReaderRate("QN", vb::Trim(item), "A").toText());
        NurseRequestNums[row] = rs.text(i, "RequestNum");
        // Another workstation taking the same ward request is warned until this window closes.
        modHeartStart::Log_OpenTransaction(RequestNum, rs.text(i, "Exam"), 0);
    }
    txtGross->setText(vb::Format(grdInput->ColumnSum(colAmount, 1, grdInput->Rows() - 1), "0.00"));
    txtNetAmount->setText(money(grdInput->ColumnSum(colNet, 1, grdInput->Rows() - 1)));
    txtDiscount->setText(money(grdInput->ColumnSum(colDiscount, 1, grdInput->Rows() - 1)));
    grdInput->setRow(1);
    grdInput->setCol(colDept);
    enableSaving(true);
}

void frmOutRequest::Fill_CashReceipt()
{
    for (QWidget* c : {static_cast<QWidget*>(lblOrNum), static_cast<QWidget*>(txtOrNo), static_cast<QWidget*>(lblAmount),
                       static_cast<QWidget*>(txtAmount)})
        c->setEnabled(true);
    txtOrNo->setText(CashOrNum);
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_Quarngetcashexam", {CashOrNum});
    const int n = rs.RecordCount();
    vb::Currency total;
    if (n > 0) {
        grdInput->setFixedCols(1);
        grdInput->setFixedRows(1);
        grdInput->setCols(17);
        grdInput->setRows(n + 2);
        grdInput->RebuildGrid();
        for (const int c : {3, 4, 5, 7, 10, 6, 11, 12, 13})
            grdInput->LockColumn(c);
    }
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        grdInput->SetCellText(row, colDept, rs.text(i, "RevenueID"));
        grdInput->SetCellText(row, colCode, rs.text(i, "ItemID"));
        grdInput->SetCellText(row, colDescription, rs.text(i, "Exam"));
        grdInput->SetCellText(row, colType, "STATION");
        grdInput->SetCellText(row, colQuantity, rs.text(i, "Quantity"));
        grdInput->SetCellText(row, colAmount, rs.text(i, "Amount"));
        grdInput->SetCellText(row, colRevenue, "QN");
        // Each paid line under the walk-in's own discount, so the lines carry their net.
        PriceDiscount(row);
        total += rs.toCurrency(i, "Amount");
    }
    txtGross->setText(vb::Format(total, "##,###.00"));
    txtAmount->setText(vb::Format(total, "##,###.00"));
    txtNetAmount->setText(money(grdInput->ColumnSum(colNet, 1, grdInput->Rows() - 1)));
    txtDiscount->setText(money(grdInput->ColumnSum(colDiscount, 1, grdInput->Rows() - 1)));
    enableSaving(true);
}

void frmOutRequest::Check_Fund()
{
    if (!modCDF::With_CDFCompany(vb::Trim(Idnumber)))
        return;
    if (m_fundPays) {
        cmdCDF->setVisible(true);
        return;
    }
    MsgBox("Cannot post charges, CDF Balance is 0.00 or Cost Center is not applicable for the Fund.Contact Credit and Collection "
           "for Information",
           vbExclamation);
    cmdSave->setVisible(false);
    cmdSavePrint->setVisible(false);
}

bool frmOutRequest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::WindowActivate)
        ui::runGuarded([&] { Form_Activate(); });
    if (txtDoctor && watched == txtDoctor && event->type() == QEvent::KeyPress &&
        charging::DoctorBoxKeyPress(txtDoctor, static_cast<QKeyEvent*>(event), [this](int& k) { txtDoctor_KeyPress(k); }))
        return true;
    return Form::eventFilter(watched, event);
}

void frmOutRequest::Form_Activate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    if (modHeartStart::Is_DischargeCleared(Idnumber)) {
        MsgBox(kCleared, vbInformation, "Message");
        CloseWithoutAsking = true;
        Unload();
        return;
    }
    if (CashBasis) {
        if (cmdSavePrint->isVisible())
            cmdSavePrint->setFocus();
    } else if (grdInput->isVisible()) {
        grdInput->setFocus();
    }
}

void frmOutRequest::txtDoctor_KeyPress(int& KeyAscii)
{
    KeyAscii = modHeartStart::state().gKeyPress->AllUppers(KeyAscii);
    if (const auto code = charging::PickDoctor(txtDoctor, txtDoctor->text(), ","))
        RequestDoctorID = *code;
}

void frmOutRequest::Show_FundView()
{
    if (!modCDF::With_CDFCompany(vb::Trim(Idnumber)))
        return;
    frmPDAF& view = frmPDAF::Default();
    view.HospNum = vb::Trim(txtHospNum->text());
    view.IdNum = vb::Trim(Idnumber);
    view.ShowModal();
}

void frmOutRequest::cmdSave_Click()
{
    if (!Save_Data())
        return;
    Show_FundView();
    Unload();
}

void frmOutRequest::cmdSavePrint_Click()
{
    if (!Save_Data())
        return;
    Show_FundView();
    Print_ChargeSlip(ChargeSlip);
}

void frmOutRequest::cmdCDF_Click()
{
    Show_FundView();
}

void frmOutRequest::cmdClose_Click()
{
    Unload();
}

void frmOutRequest::Form_Unload(bool& cancel)
{
    if (!CloseWithoutAsking && MsgBox("Are you sure you want to exit?", vbQuestion + vbYesNo, "Message") == vbNo) {
        cancel = true;
        return;
    }
    // Every close releases the ward request, so another workstation is not warned of it for ever.
    if (NurseCommnunication)
        modHeartStart::Log_OpenTransaction(RequestNum, QString(), 1);
    if (CloseWithoutAsking || NurseCommnunication || !SetFinderPatientType)
        return;
    SetFinderPatientType(CashBasis ? "Walk-In" : "Out-Patient");
}

void frmOutRequest::enableSaving(bool on)
{
    cmdSave->setEnabled(on && !m_posted);
    cmdSavePrint->setEnabled(on && !m_posted);
}

void frmOutRequest::Initialize_TableInput()
{
    if (!isLoaded())
        return;
    grdInput->setLookupKey(112);
    grdInput->setNextControlHwnd(cmdSave);
    grdInput->setExitKey(27);
    grdInput->setAutoAddRow(true);

    grdInput->setFixedCols(1);
    grdInput->setFixedRows(0);
    grdInput->setCols(17);
    grdInput->RebuildGrid();
    grdInput->setFixedRows(1);
    grdInput->setRows(3);
    grdInput->RebuildGrid();

    grdInput->SetColumnWidths(kWidths);

    const QStringList headers{"Dept.ID", "Code", "Description", "Type",      "Quantity", "Amt/Item", "Amount",
                              "Net",     "Discount", "Revenue", "DoctorsID", "Doctor",   "Doctor Fee"};
    for (int c = 0; c < headers.size(); ++c)
        grdInput->SetCellText(0, c + 1, headers.at(c));

    Load_RevenueCodeList();

    grdInput->SetCellType(1, colCode, EntryGrid::egLookup);
    grdInput->SetCellType(1, colType, EntryGrid::egDropDown, "STAT/BEDSIDE" + kCrLf + "STATION");
    grdInput->SetCellType(1, colDoctorsID, EntryGrid::egLookup);

    grdInput->SetColumnType(colQuantity, EntryGrid::egNumeric);
    grdInput->SetColumnType(colAmount, EntryGrid::egNumeric);

    for (const int c : {3, 4, 7, 10, 6, 8, 9, 12, 14, 15, 16})
        grdInput->LockColumn(c);
}

void frmOutRequest::Load_RevenueCodeList()
{
    RevenueCodeList = charging::RevenueCodeList();
    grdInput->SetCellType(grdInput->Row(), colDept, EntryGrid::egDropDown, RevenueCodeList);
}

void frmOutRequest::grdInput_EnterCell()
{
    if (grdInput->Col() == colBack)
        grdInput->setCol(colDept);
    else if (grdInput->Col() == colDept)
        Load_RevenueCodeList();  // read again: a code added meanwhile is offered
    if (LookupFailed) {
        LookupFailed = false;
        grdInput->setCol(colDept);
    }
    Toggle_FreeTextItem();
}

void frmOutRequest::Toggle_FreeTextItem()
{
    const int row = grdInput->Row();
    if (grdInput->Col() != colDescription && grdInput->Col() != colAmount)
        return;
    // Item "36" of the section is the one line whose description and amount the clerk types.
    if (grdInput->CellText(row, colDept) == "QN" && grdInput->CellText(row, colCode) == "36") {
        grdInput->UnlockColumn(colAmount);
        grdInput->UnlockColumn(colDescription);
    } else {
        grdInput->LockColumn(colAmount);
        grdInput->LockColumn(colDescription);
    }
}

void frmOutRequest::grdInput_CellLookup()
{
    const int row = grdInput->Row();
    const QString dept = grdInput->CellText(row, colDept);
    switch (grdInput->Col()) {
    case colCode:
        Search_RevenueLocation(dept);
        if (vb::Trim(grdInput->CellText(row, colLocation)).isEmpty()) {
            if (vb::Trim(dept) != "MD")
                Search_OtherRevenue(grdInput->Text());
        } else {
            Search_Drug(grdInput->Text(), vb::Trim(grdInput->CellText(row, colLocation)));
        }
        enableSaving(true);
        break;
    case colDoctorsID: {
        if (dept != "QN")
            break;
        Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
        if (!cs.SearchListing(grdInput->Text(), 1))
            break;
        grdInput->SetCellText(row, colDoctorsID, cs.DoctorRecord.ResultCode);
        grdInput->SetCellText(row, colDoctor,
                              "DR. " + cs.DoctorRecord.LastName + "," + cs.DoctorRecord.FirstName + " " + cs.DoctorRecord.MiddleName);
        clsFunction& f = modHeartStart::gFunction();
        const vb::Currency fee = f.ReaderRate(dept, grdInput->CellText(row, colCode), f.getRoomClassID(vb::Trim(txtRoom->text())));
        grdInput->SetCellText(row, colDoctorFee, fee.toText());
        grdInput->setCol(colDoctor);
        break;
    }
    case colDoctorFee:
        grdInput->setCol(colBack);
        break;
    default:
        break;
    }
}

void frmOutRequest::Search_RevenueLocation(const QString& strDeptID)
{
    const auto found = charging::SearchRevenueLocation(strDeptID);
    if (!found)
        return;
    const int row = grdInput->Row();
    grdInput->SetCellText(row, colLocation, found->LocationID);
    grdInput->SetCellText(row, colInvCode, found->invcode);
    grdInput->SetCellText(row, colRevenue, "QN");
}

void frmOutRequest::Search_OtherRevenue(const QString& strCode)
{
    Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
    cs.SearchMode = true;
    const int row = grdInput->Row();
    if (strCode == "MD" || strCode == "md") {
        // A professional fee: the doctor is picked from the whole list, the fee typed.
        if (cs.SearchListing("", 1)) {
            grdInput->SetCellText(row, colCode, cs.DoctorRecord.ResultCode);
            grdInput->SetCellText(row, colDescription,
                                  cs.DoctorRecord.LastName + "," + cs.DoctorRecord.FirstName + " " + cs.DoctorRecord.MiddleName);
            grdInput->SetCellText(row, colType, "STATION");
            grdInput->SetCellText(row, colQuantity, "1");
            grdInput->SetCellText(row, colRevenue, "MD");
            grdInput->setCol(colQuantity);
        } else if (!cs.Cancelled) {
            LookupFailed = true;
            charging::Tell("Doctor code not exist!", vbOKOnly, "Message");
            grdInput->setCol(colDept);
        }
        return;
    }
    cs.OtherSectionID = "QN";
    cs.SearchMode = true;
    if (cs.SearchListing(strCode, 21)) {
        LookupFailed = false;
        grdInput->SetCellText(row, colCode, cs.OtherRevenueRecord.ResultCode);
        grdInput->SetCellText(row, colDescription, cs.OtherRevenueRecord.OtherRevenue);
        grdInput->SetCellText(row, colType, "STATION");
        grdInput->SetCellText(row, colQuantity, "1");
        // Out-patients pay the class "A" rate, whatever the room.
        grdInput->SetCellText(row, colAmount, money(cs.OtherRevenueRecord.RateA));
        grdInput->SetCellText(row, colAmtItem, money(cs.OtherRevenueRecord.RateA));
        grdInput->SetCellText(row, colRevenue, "QN");
        PriceDiscount(row);
        grdInput->setCol(colType);
    } else if (!cs.Cancelled) {
        LookupFailed = true;
        charging::Tell("Item Code does not exist.", vbOKOnly, "Message");
        grdInput->setCol(colDept);
    }
}

void frmOutRequest::Search_Drug(const QString& strCriteria, const QString& strLocation)
{
    if (!isLoaded())
        return;
    prjKestrin::clsListDrugs& list = *modHeartStart::state().gListDrugs;
    list.ListTitle = strLocation == "32" ? "Heart CSR List" : "Heart Drug List";
    list.DrugsORCSR = false;
    const QString code = vb::IsNumeric(strCriteria) ? strCriteria : list.ShowList(strCriteria, true, strLocation);

    prjVolmar::clsDrugItem& drug = *modHeartStart::state().gDrug->Drug();
    const int row = grdInput->Row();
    if (drug.SearchDrug(code, strLocation)) {
        grdInput->SetCellText(row, colCode, code);
        grdInput->SetCellText(row, colDescription, drug.DrugName);
        grdInput->SetCellText(row, colType, "STATION");
        grdInput->SetCellText(row, colQuantity, "1");
        grdInput->SetCellText(row, colAmount, drug.Invent.SellingPriceOut.toText());
        grdInput->SetCellText(row, colAmtItem, drug.Invent.SellingPriceOut.toText());
        PriceDiscount(row);
        grdInput->setCol(colDoctorFee);
    } else {
        charging::Tell("Item not found on file.", vbInformation);
        grdInput->setCol(colDept);
    }
}

void frmOutRequest::PriceDiscount(int row)
{
    const QString code = vb::Trim(grdInput->CellText(row, colCode));
    if (code.isEmpty() || grdInput->CellText(row, colRevenue) != "QN")
        return;
    // The revenue of this row alone: a stock location without a discount rule has none.
    const QString location = vb::Trim(grdInput->CellText(row, colLocation));
    QString revenue;
    if (location.isEmpty())
        revenue = "QN";
    else if (location == "32")
        revenue = "HP";
    else if (location == "116")
        revenue = "HM";
    clsComputeDiscount& d = modHeartStart::gComputeDiscount();
    d.setRevenueID(revenue);
    const QString amountText = QString(grdInput->CellText(row, colAmount)).remove(QChar(','));
    const vb::Currency amount = vb::IsNumeric(amountText) ? vb::Currency(vb::Val(amountText)) : vb::Currency();
    grdInput->SetCellText(row, colNet, money(d.NetAmount(code, amount)));
    grdInput->SetCellText(row, colDiscount, money(d.DiscountAmount(code, amount)));
}

void frmOutRequest::grdInput_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    const int row = grdInput->Row();
    switch (grdInput->Col()) {
    case colCode:
    case colDoctorsID:
        grdInput_CellLookup();
        break;
    case colQuantity: {
        const vb::Currency amount = charging::LineAmount(grdInput->CellText(row, colQuantity), grdInput->CellText(row, colAmtItem),
                                                         grdInput->CellText(row, colType));
        grdInput->SetCellText(row, colAmount, charging::AmountText(amount));
        PriceDiscount(row);
        break;
    }
    case colDoctorFee:
        grdInput->setCol(colBack);
        break;
    default:
        break;
    }
    ShowTotals();
    txtGross->setText(vb::Format(grdInput->ColumnSum(colAmount, 1, grdInput->Rows() - 1), "0.00"));
}

void frmOutRequest::grdInput_CellChange()
{
    if (grdInput->Col() != colAmount || SaveInProgress)
        return;
    PriceDiscount(grdInput->Row());  // a typed amount of the free-text item
    ShowTotals();
}

void frmOutRequest::ShowTotals()
{
    // Empty cells (a doctor line's Net) add nothing.
    const int last = grdInput->Rows() - 1;
    txtGross->setText(money(grdInput->ColumnSum(colAmount, 1, last)));
    txtNetAmount->setText(money(grdInput->ColumnSum(colNet, 1, last)));
    txtDiscount->setText(money(grdInput->ColumnSum(colDiscount, 1, last)));
}

bool frmOutRequest::ValidatePayPatient()
{
    return !isLoaded() || charging::EveryLineHasReader(*grdInput, colCode, colDoctorsID);
}

namespace {

// A grid amount or count; the save fails on one that is no number.
vb::Currency amountOf(const QString& text, const char* what)
{
    if (const auto c = vb::Currency::fromText(QString(text).remove(QChar(','))))
        return *c;
    throw db::Error("Save_Data", QString("the %1 of a line is not a number").arg(what));
}

double quantityOf(const QString& text)
{
    bool ok = false;
    const double q = QString(text).remove(QChar(',')).trimmed().toDouble(&ok);
    if (!ok)
        throw db::Error("Save_Data", "the quantity of a line is not a number");
    return q;
}

// One grid line as the save posts it.
struct Line {
    QString dept;
    QString code;
    QString description;
    double quantity = 0;
    vb::Currency amount;
    QString revenue;
    QString reader;
    vb::Currency readerFee;
    vb::Currency net;
    vb::Currency discount;
    QString location;
    QString invCode;
    QString wardRequest;  // the ward request number of a pre-filled line
};

}  // namespace

bool frmOutRequest::Save_Data()
{
    if (!isLoaded() || m_posted)
        return false;
    if (!m_patientFound) {
        MsgBox(kNotFound, vbInformation, "Message");
        return false;
    }
    if (NurseCommnunication && optPay->isChecked() && !ValidatePayPatient()) {
        MsgBox("Please fill up the readers name of each exams.", vbInformation, "Message");
        return false;
    }
    if (vb::Trim(grdInput->CellText(1, colCode)).isEmpty()) {
        MsgBox("There is no exam to save.", vbInformation, "Message");
        return false;
    }

    db::Connection& c = modHeartStart::gConnection();
    // A walk-in's receipt pays for its own items only; anything else would be charged nowhere.
    if (CashBasis && !vb::Trim(CashOrNum).isEmpty()) {
        const db::Recordset paid = c.proc("Clinical_area..sp_Quarngetcashexam", {CashOrNum});
        QStringList items;
        for (int r = 0; r < paid.RecordCount(); ++r)
            items << vb::Trim(paid.text(r, "ItemID"));
        for (int row = 1; row < grdInput->Rows(); ++row) {
            const QString code = vb::Trim(grdInput->CellText(row, colCode));
            if (code.isEmpty())
                break;
            if (!items.removeOne(code)) {
                MsgBox("Item " + code + " is not on official receipt " + vb::Trim(CashOrNum) + ".", vbInformation, "Message");
                return false;
            }
        }
    }
    const QString user = modHeartStart::state().gCurrentUser ? modHeartStart::state().gCurrentUser->EmployeeCode : QString();
    const QString hospNum = vb::Trim(txtHospNum->text());
    const QString idNum = vb::Trim(txtIdNum->text());
    const QString room = txtRoom->text();
    const bool discounted = !m_discountType.isEmpty();

    SaveInProgress = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool saved = false;
    try {
        db::TransactionGuard tx(c);
        const QDateTime serverDate = c.query("SELECT getdate() AS ServerDate").value(0, "ServerDate").toDateTime();
        const QString billDate = vb::Format(serverDate, "mm/dd/yyyy hh:mm:ss AMPM");

        // A walk-in's charges stand under the receipt that paid them; no slip number is drawn.
        QString slip = CashOrNum;
        if (!CashBasis) {
            const db::Recordset rs = c.proc("Clinical_area..sp_Quarngetrefnum", {});
            if (rs.RecordCount() == 0)
                throw db::Error("Clinical_area..sp_Quarngetrefnum", "no charge slip number");
            c.proc("Clinical_area..sp_Quarnincrefnum", {});
            slip = "C" + QString::number(rs.toInt(0, "ChargeSlip")) + "W";
        }

        std::vector<Line> lines;
        for (int row = 1; row < grdInput->Rows(); ++row) {
            Line l;
            l.code = vb::Trim(grdInput->CellText(row, colCode));
            if (l.code.isEmpty())
                break;
            l.dept = vb::Trim(grdInput->CellText(row, colDept));
            l.description = grdInput->CellText(row, colDescription);
            l.quantity = quantityOf(grdInput->CellText(row, colQuantity));
            l.amount = amountOf(grdInput->CellText(row, colAmount), "amount");
            l.revenue = vb::Trim(grdInput->CellText(row, colRevenue));
            l.reader = vb::Trim(grdInput->CellText(row, colDoctorsID));
            const QString fee = grdInput->CellText(row, colDoctorFee);
            l.readerFee = vb::IsNumeric(fee) ? amountOf(fee, "reader's fee") : vb::Currency();
            if (discounted) {
                // A doctor's line has no net of its own: it counts as 0.
                const QString net = vb::Trim(grdInput->CellText(row, colNet));
                const bool doctorLine = l.dept == "MD" || l.revenue == "MD";
                l.net = net.isEmpty() && doctorLine ? vb::Currency() : amountOf(net, "net amount");
                const QString discount = vb::Trim(grdInput->CellText(row, colDiscount));
                l.discount = discount.isEmpty() && doctorLine ? vb::Currency() : amountOf(discount, "discount");
            }
            l.location = vb::Trim(grdInput->CellText(row, colLocation));
            l.invCode = vb::Trim(grdInput->CellText(row, colInvCode));
            if (NurseCommnunication && row < NurseRequestNums.size())
                l.wardRequest = vb::Trim(NurseRequestNums.at(row));
            lines.push_back(l);
        }

        Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
        const QString discountCode = discounted ? m_discountType : QString();
        vb::Currency discountTotal;
        for (const Line& l : lines) {
            const bool section = l.dept == "QN";
            const QString drCr = l.revenue == "QN" ? "D" : "P";
            const QString readerFlag = l.revenue == "QN" ? "0" : "1";
            discountTotal += l.discount;

            const db::Recordset rn = c.proc("Clinical_area..sp_Quarngetrequestnum", {});
            if (rn.RecordCount() == 0)
                throw db::Error("Clinical_area..sp_Quarngetrequestnum", "no request number");
            c.proc("Clinical_area..sp_Quarnincrequestnum", {});
            const QString requestNum = QString::number(rn.toInt(0, "RequestNum"));

            // The line's own section item, never one an earlier line or save looked up.
            QString itemName;
            if (section) {
                cs.OtherSectionID = "QN";
                cs.SearchMode = true;
                if (cs.SearchListing(l.code, 21))
                    itemName = cs.OtherRevenueRecord.OtherRevenue;
            }
            // A line typed below a ward request's lines is charged as a direct one.
            const QString nurseRequest = CashBasis ? QString() : !l.wardRequest.isEmpty() ? l.wardRequest : requestNum;
            c.proc("Clinical_area..sp_Quarnaddrequest",
                   {hospNum, idNum, requestNum, l.code, l.amount.toText(), RequestDoctorID, "O", slip, user, nurseRequest, itemName,
                    db::plainNumber(l.quantity), readerFlag, l.reader, l.readerFee.toText(), discountCode,
                    discounted ? l.net.toText() : QString("0"), l.dept});

            if (CashBasis) {
                // The receipt's item is used by this charge and pays no other.
                c.proc("Clinical_area..spQuarn_UpdateCash", {CashOrNum, l.code, l.dept, QString()});
            } else {
                if (section) {
                    if (!l.wardRequest.isEmpty()) {
                        const db::Recordset comm = c.proc("Clinical_area..sp_QuarnCheckNurseCommunicationFile",
                                                          {"0", "O", "QN", l.code, idNum, l.wardRequest});
                        if (comm.RecordCount() > 0)
                            c.Execute("UPDATE Clinical_area..tbQuarnNurseCommunication SET referencenum = ?, RecordStatus = ? "
                                      "WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                                      {slip, "X", comm.text(0, "RequestNum"), comm.text(0, "RevenueID"), comm.text(0, "ItemID")});
                        const db::Recordset log = c.proc("Clinical_area..sp_QuarnCheckNurseLogBook",
                                                         {"0", "O", idNum, "QN", l.code, l.wardRequest});
                        if (log.RecordCount() > 0)
                            c.Execute("UPDATE Clinical_area..tbQuarnNurseLogBook SET referencenum = ?, RecordStatus = ?, processby = ?, "
                                      "processdate = ? WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                                      {slip, "X", user, serverDate, log.text(0, "RequestNum"), log.text(0, "RevenueID"),
                                       log.text(0, "ItemID")});
                    } else {
                        c.proc("Clinical_area..sp_Quarnaddnurselogbook",
                               {hospNum, idNum, l.code, vb::Trim(l.description), l.amount.toText(), user, user, slip, "QN", "O",
                                requestNum, db::plainNumber(l.quantity)});
                    }
                }

                auto bill = [&](db::Params values) { c.proc("Clinical_area..sp_addbillQuarn", values); };
                auto fund = [&](const QString& dept, const QString& fundDrCr, vb::Currency amount, const QString& item,
                                const QString& revenue) {
                    clsPDAF& f = PatientFund();
                    f.AccountNum = vb::Trim(AccountNum);
                    f.DeptID = dept;
                    f.DrCr = fundDrCr;
                    f.HospNum = hospNum;
                    f.IdNum = idNum;
                    f.ItemAmount = amount;
                    f.ItemID = item;
                    f.RefNum = slip;
                    f.RevenueID = revenue;
                    f.UserID = user;
                    // The fund pays the gross amount; the discount does not change what it draws.
                    if (f.With_Fund() && amount > vb::Currency())
                        f.Save_PDAF();
                };
                const QString qty = db::plainNumber(l.quantity);
                if (section) {
                    bill({"O", idNum, billDate, slip, l.code, l.amount.toText(), "QN", user, qty, QString(), drCr, discountCode,
                          discounted ? l.net.toText() : QString("0")});
                    fund("QN", "C", l.amount, l.code, "QN");
                    if (!l.reader.isEmpty()) {
                        bill({"O", idNum, billDate, slip, l.reader, l.readerFee.toText(), "MD", user, qty, "QN", drCr, discountCode});
                        fund("MD", "C", l.readerFee, l.reader, "MD");
                    }
                } else if (l.dept == "MD") {
                    bill({"O", idNum, billDate, slip, l.code, l.amount.toText(), "MD", user, qty, "QN", drCr});
                    fund("MD", "P", l.amount, l.code, "MD");
                } else if (!l.location.isEmpty()) {
                    modHeartStart::Save_StockCard(l.invCode, hospNum, idNum, l.code, slip, l.quantity, l.amount, QString(), l.location,
                                                  room, "I", 0);
                    fund("QN", "C", l.amount, l.code, l.dept);
                } else {
                    bill({"O", idNum, billDate, slip, l.code, l.amount.toText(), l.revenue, user, qty, QString(), drCr});
                    fund("QN", "C", l.amount, l.code, l.dept);
                }
            }

            // The free-text item keeps the description the clerk typed, on this line's own row.
            if (l.code == "36")
                c.Execute("UPDATE Clinical_area..tbQuarnMaster SET Description = ? WHERE requestnum = ?", {l.description, requestNum});
        }

        // The discount posted is what the lines saved carry, under the patient's own type.
        if (!CashBasis && discounted && discountTotal != vb::Currency())
            modHeartStart::gFunction().AddBill_Discounts(idNum, hospNum, discountCode, "QN", slip, discountTotal, user);
        tx.commit();
        ChargeSlip = slip;
        saved = true;
    } catch (const std::exception& e) {
        // The statement and the backend's reason, never a value of the lines.
        qWarning("Out-patient save rolled back: %s", e.what());
        saved = false;
    }
    SaveInProgress = false;
    QApplication::restoreOverrideCursor();
    if (!saved) {
        MsgBox("Data Not Successfully Saved.", vbOKOnly, "Message");
        return false;
    }
    // What is posted cannot be posted again from this opening.
    m_posted = true;
    enableSaving(false);
    grdInput->setEnabled(false);
    MsgBox("Data Successfully Saved!", vbOKOnly, "Message");
    return true;
}

void frmOutRequest::Print_ChargeSlip(const QString& RefNum)
{
    const QString payOrService = optPay->isChecked() ? "PAY" : "SERVICE";
    const QString name = vb::Trim(txtLname->text()) + ", " + vb::Trim(txtFname->text()) + " " + vb::Trim(txtMname->text());
    db::Connection& c = modHeartStart::gConnection();
    const auto& user = *modHeartStart::state().gCurrentUser;
    // The server prepares this connection's lines of the slip for the two out-patient slips.
    c.proc("RADIOLOGY..spRadio_GenerateChargeSlip", {RefNum, user.EmployeeCode});
    const db::Recordset now = c.query("SELECT getdate() AS serverdate, Host_ID() AS HostCode");
    const QString serverDate = vb::Format(now.value(0, "serverdate").toDateTime(), "mm/dd/yyyy");
    const QString hostCode = vb::Trim(now.text(0, "HostCode"));
    const bool company = modCDF::With_CDFCompany(vb::Trim(txtIdNum->text()));
    auto& st = modHeartStart::state();
    const QList<QVariant> values{"QUARNELLE CC NO. " + RefNum,
                                 name,
                                 AccountCompany,
                                 vb::Trim(txtIdNum->text()),
                                 user.EmployeeName,
                                 company ? PrevRemarks : QString(),
                                 serverDate,
                                 vb::Trim(txtHospNum->text()),
                                 vb::Trim(txtRoom->text()),
                                 st.gCompanyName,
                                 st.gCompanyAddress,
                                 vb::Format(modHeartStart::Compute_Age(txtBdate->text()), "000"),
                                 txtSex->text(),
                                 PrevCivilStatus,
                                 txtDoctor->text(),
                                 PrevDateRequested,
                                 txtBdate->text(),
                                 modHeartStart::Get_OldHospNum(vb::Trim(txtHospNum->text())),
                                 payOrService,
                                 hostCode,
                                 company ? user.EmployeeID : user.EmployeeCode};
    const QString folder = settings::current().programFolder;
    modHeartStart::Open_Report(folder + (company ? "/ChargeSlipNewDiscount_New.RPT" : "/ChargeSlip_withPDAF.RPT"), values);
    modHeartStart::Show_Report(false, "", false, true);
    CloseWithoutAsking = true;
    Unload();
}
