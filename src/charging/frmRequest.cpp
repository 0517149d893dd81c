#include "charging/frmRequest.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "charging/clsFunction.h"
#include "charging/frmCdfViewing.h"
#include "charging/modCDF.h"
#include "charging/request_grid.h"
#include "charging/request_pricing.h"
#include "components/prjkestrin/clsListDrugs.h"
#include "components/pellox100/KeyPress.h"
#include "components/prjvolmar/clsDrug.h"
#include "components/quiltor/clsPatientSearch.h"
#include "components/sennavic/clscodesearch.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/entrygrid.h"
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
    colAmount = 6,
    colAmtItem = 7,
    colRevenue = 8,
    colDoctorID = 9,
    colDoctor = 10,
    colDoctorsFee = 11,
    colBack = 12,
    colLocation = 13,
    colInvCode = 14,
};

const QString kCrLf = "\r\n";
const QString kDepartments = "QN" + kCrLf + "QM" + kCrLf + "QS" + kCrLf;

QLineEdit* lockedBox(QWidget* parent, const char* name, int maxLength = 0)
{
    QLineEdit* t = charging::LockedBox(parent, name);
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return t;
}

// A label and its box on one row of a frame's grid.
void addField(QGridLayout* grid, int row, int col, const QString& caption, QWidget* box, QLabel* label = nullptr)
{
    if (!label)
        label = new QLabel(caption, box->parentWidget());
    grid->addWidget(label, row, col);
    grid->addWidget(box, row, col + 1);
}

}  // namespace

frmRequest::frmRequest()
{
    setCaption("Request Entry");
}

void frmRequest::buildUi(QWidget* w)
{
    w->setFont(QFont("Arial", 9));
    w->resize(ui::twips(11190), ui::twips(6945));

    auto* fraPatient = new QGroupBox("Patient's Information", w);
    fraPatient->setObjectName("fraPatient");
    txtLname = lockedBox(fraPatient, "txtLname", 15);
    txtFname = lockedBox(fraPatient, "txtFname", 15);
    txtMname = lockedBox(fraPatient, "txtMname", 15);
    txtBdate = lockedBox(fraPatient, "txtBdate");
    txtAge = lockedBox(fraPatient, "txtAge");
    txtSex = lockedBox(fraPatient, "txtSex");
    txtHeight = lockedBox(fraPatient, "txtHeight");
    txtWeight = lockedBox(fraPatient, "txtWeight");
    auto* pat = new QGridLayout(fraPatient);
    addField(pat, 0, 0, "Family Name ", txtLname);
    addField(pat, 1, 0, "Given Name  ", txtFname);
    addField(pat, 2, 0, "Middle Name ", txtMname);
    addField(pat, 0, 2, "Birth Date", txtBdate);
    addField(pat, 1, 2, "Age", txtAge);
    addField(pat, 2, 2, "Sex", txtSex);
    addField(pat, 0, 4, "Height", txtHeight);
    addField(pat, 1, 4, "Weight", txtWeight);

    auto* fraHospital = new QGroupBox("Hospital Information", w);
    fraHospital->setObjectName("fraHospital");
    txtHospNum = lockedBox(fraHospital, "txtHospNum", 15);
    txtIdNum = lockedBox(fraHospital, "txtIdNum", 20);
    txtAdmDate = lockedBox(fraHospital, "txtAdmDate", 15);
    txtRoom = lockedBox(fraHospital, "txtRoom");
    lblOrNum = new QLabel("OR No.", fraHospital);
    lblOrNum->setObjectName("lblOrNum");
    txtOrNo = lockedBox(fraHospital, "txtOrNo");
    lblAmount = new QLabel("Amount", fraHospital);
    lblAmount->setObjectName("lblAmount");
    txtAmount = lockedBox(fraHospital, "txtAmount");
    txtDoctor = new QLineEdit(fraHospital);
    txtDoctor->setObjectName("txtDoctor");
    cmdDoctor = new QPushButton("...", fraHospital);
    cmdDoctor->setObjectName("cmdDoctor");
    auto* hosp = new QGridLayout(fraHospital);
    addField(hosp, 0, 0, "Hospital No.", txtHospNum);
    addField(hosp, 1, 0, "Admission No.", txtIdNum);
    addField(hosp, 2, 0, "Admission Date", txtAdmDate);
    addField(hosp, 0, 2, "Room No.", txtRoom);
    addField(hosp, 1, 2, "OR No.", txtOrNo, lblOrNum);
    addField(hosp, 2, 2, "Amount", txtAmount, lblAmount);
    addField(hosp, 3, 0, "Doctor", txtDoctor);
    hosp->addWidget(txtDoctor, 3, 1, 1, 3);
    hosp->addWidget(cmdDoctor, 3, 4);
    txtDoctor->installEventFilter(this);

    auto* image1 = new QLabel(w);
    image1->setObjectName("Image1");
    image1->setScaledContents(true);
    image1->setFixedSize(ui::twips(1500), ui::twips(1500));
    auto* top = new QHBoxLayout;
    top->addWidget(fraPatient, 1);
    top->addWidget(fraHospital, 1);
    top->addWidget(image1);

    auto* fraExams = new QGroupBox("Exams Requested", w);
    fraExams->setObjectName("fraExams");
    txtGross = charging::LockedBox(fraExams, "txtGross");
    txtGross->setAlignment(Qt::AlignRight);
    QFont big("Arial", 14);
    big.setBold(true);
    txtGross->setFont(big);
    grdInput = new EntryGrid(fraExams);
    grdInput->setObjectName("grdInput");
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
    auto* exams = new QGridLayout(fraExams);
    exams->addWidget(fraClassification, 0, 0);
    exams->addWidget(new QLabel("Gross Amount", fraExams), 0, 1, Qt::AlignRight);
    exams->addWidget(txtGross, 0, 2);
    exams->addWidget(grdInput, 1, 0, 1, 3);

    cmdSavePrint = new QPushButton("Save and &Print", w);
    cmdSavePrint->setObjectName("cmdSavePrint");
    cmdSave = new QPushButton("&Save", w);
    cmdSave->setObjectName("cmdSave");
    cmdClose = new QPushButton("&Exit", w);
    cmdClose->setObjectName("cmdClose");
    cmdCDF = new QPushButton("CDF Viewing", w);
    cmdCDF->setObjectName("cmdCDF");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCDF);
    buttons->addStretch();
    buttons->addWidget(cmdSavePrint);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(w);
    layout->addLayout(top);
    layout->addWidget(fraExams, 1);
    layout->addLayout(buttons);

    ui::on(cmdDoctor, &QPushButton::clicked, this, &frmRequest::cmdDoctor_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmRequest::cmdClose_Click);
    ui::on(cmdCDF, &QPushButton::clicked, this, &frmRequest::cmdCDF_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmRequest::cmdSave_Click);
    ui::on(cmdSavePrint, &QPushButton::clicked, this, &frmRequest::cmdSavePrint_Click);
    ui::on(grdInput, &EntryGrid::EnterCell, this, &frmRequest::grdInput_EnterCell);
    ui::on(grdInput, &EntryGrid::CellLookup, this, &frmRequest::grdInput_CellLookup);
    ui::on(grdInput, &EntryGrid::CellChange, this, &frmRequest::grdInput_CellChange);
    // KeyAscii travels by reference, so this one is connected directly, still guarded.
    connect(
        grdInput, &EntryGrid::KeyPress, this, [this](int& KeyAscii) { ui::runGuarded([&] { grdInput_KeyPress(KeyAscii); }); },
        Qt::DirectConnection);
}

void frmRequest::Form_Load()
{
    RequestDoctorID.clear();
    RoomClass.clear();
    AccountCompany.clear();
    PrevCivilStatus.clear();
    PrevDateRequested.clear();
    PrevRemarks.clear();
    NurseRequestNums.clear();
    CashTotal = vb::Currency();
    CloseWithoutAsking = false;
    RevenueCodeList.clear();
    LookupFailed = false;
    SaveInProgress = false;
    SaveRefNum.clear();
    ChargeSlip.clear();
    FirstActivation = true;
    window()->move(0, 0);
    txtGross->setText("0.00");
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
    for (QWidget* c : {static_cast<QWidget*>(lblOrNum), static_cast<QWidget*>(txtOrNo), static_cast<QWidget*>(lblAmount),
                       static_cast<QWidget*>(txtAmount)})
        c->setEnabled(false);

    Load_Admission();
    Load_PreviousRecord();
    Initialize_TableInput();
    if (NurseCommnunication)
        Fill_NurseRequest();
    if (CashBasis)
        Fill_CashReceipt();
    grdInput->setRow(1);
    grdInput->setCol(colDept);
    if (grdInput->isVisible())
        grdInput->setFocus();
}

void frmRequest::Load_Admission()
{
    Quiltor::clsAdmission* adm = modHeartStart::state().gAdmission;
    if (!adm || !adm->OpenAdmission(PatIdNum))
        return;
    txtLname->setText(adm->Patient.LastName);
    txtFname->setText(adm->Patient.FirstName);
    txtMname->setText(adm->Patient.MiddleName);
    txtAge->setText(adm->Age);
    txtBdate->setText(vb::Format(adm->Patient.BirthDate, "mm/dd/yyyy"));
    txtSex->setText(adm->Patient.Sex);
    txtHospNum->setText(adm->HospitalNumber);
    txtIdNum->setText(PatIdNum);
    txtAdmDate->setText(vb::Format(adm->AdmissionDate, "mm/dd/yyyy"));
    txtRoom->setText(adm->Room.text());
    RequestDoctorID = adm->AttendingDoctor1.Code;
    txtDoctor->setText(adm->AttendingDoctor1.CompleteName);
    AccountCompany = adm->Account.company;
    txtWeight->setText(adm->History.Weight);
    txtHeight->setText(adm->History.Height);
    RoomClass = adm->Room.RoomClassID;
    const bool pay = modHeartStart::gFunction().isPayOrService(vb::Trim(PatIdNum)) == "PAY";
    optPay->setChecked(pay);
    optService->setChecked(!pay);
    cmdCDF->setVisible(modCDF::Compute_CDFBalance(PatIdNum, adm->HospitalNumber));
}

void frmRequest::Load_PreviousRecord()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..spQuarn_SearchPreviousPatient", {"I", "2", PatIdNum});
    if (rs.RecordCount() == 0) {
        PrevCivilStatus = PrevDateRequested = PrevRemarks = "N/A";
        return;
    }
    PrevCivilStatus = rs.text(0, "CivilStatus");
    PrevDateRequested = vb::Format(rs.value(0, "DateRequested").toDateTime(), "mm/dd/yyyy hh:mm:ss AMPM");
    PrevRemarks = rs.text(0, "Remarks");
}

void frmRequest::Fill_NurseRequest()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnCommSearchExam_ByRequestNum", {RequestNum});
    const int n = rs.RecordCount();
    if (n == 0)
        return;
    grdInput->setFixedCols(1);
    grdInput->setFixedRows(1);
    grdInput->setCols(16);
    grdInput->setRows(n + 2);
    grdInput->RebuildGrid();
    NurseRequestNums = QStringList(n + 1);
    Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
    clsFunction& f = modHeartStart::gFunction();
    for (int i = 1; i <= n; ++i) {
        const int r = i - 1;
        const QString item = rs.text(r, "ItemID");
        grdInput->SetCellText(i, colDept, "QN");
        grdInput->SetCellText(i, colCode, item);
        grdInput->SetCellText(i, colDescription, rs.text(r, "Exam"));
        grdInput->SetCellText(i, colType, "STATION");
        grdInput->SetCellText(i, colQuantity, rs.text(r, "Quantity"));
        cs.OtherSectionID = "QN";
        cs.SearchMode = true;
        if (cs.SearchListing(item, 21)) {
            if (const auto rate = charging::RateOfClass(cs.OtherRevenueRecord, RoomClass)) {
                // The line is the class rate of one unit times the quantity requested.
                grdInput->SetCellText(i, colAmtItem, charging::AmountText(*rate));
                grdInput->SetCellText(i, colAmount,
                                      charging::AmountText(charging::LineAmount(rs.text(r, "Quantity"), charging::AmountText(*rate), "STATION")));
            }
            if (optPay->isChecked())
                grdInput->SetCellText(i, colDoctorsFee, f.ReaderRate("QN", item, RoomClass).toText());
        }
        grdInput->SetCellText(i, colRevenue, rs.text(r, "RevenueID"));
        NurseRequestNums[i] = rs.text(r, "RequestNum");
        modHeartStart::Log_OpenTransaction(RequestNum, rs.text(r, "Exam"), 0);
    }
    txtGross->setText(vb::Format(grdInput->ColumnSum(colAmount, 1, grdInput->Rows() - 1), "######0.00"));
    grdInput->setRow(1);
    grdInput->setCol(colCode);
}

void frmRequest::Fill_CashReceipt()
{
    for (QWidget* c : {static_cast<QWidget*>(lblOrNum), static_cast<QWidget*>(txtOrNo), static_cast<QWidget*>(lblAmount),
                       static_cast<QWidget*>(txtAmount)})
        c->setEnabled(true);
    txtOrNo->setText(CashOrNum);
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnGetCashExam", {CashOrNum});
    const int n = rs.RecordCount();
    if (n > 0) {
        grdInput->setFixedCols(1);
        grdInput->setFixedRows(1);
        grdInput->setCols(16);
        grdInput->setRows(n + 2);
        grdInput->RebuildGrid();
        for (const int c : {colDescription, colType, colQuantity, colAmount})
            grdInput->LockColumn(c);
        for (int i = 1; i <= n; ++i) {
            const int r = i - 1;
            grdInput->SetCellText(i, colDept, "QN");
            grdInput->SetCellText(i, colCode, rs.text(r, "ItemID"));
            grdInput->SetCellText(i, colDescription, rs.text(r, "Exam"));
            grdInput->SetCellText(i, colType, "STATION");
            grdInput->SetCellText(i, colQuantity, rs.text(r, "Quantity"));
            grdInput->SetCellText(i, colAmount, rs.text(r, "Amount"));
            grdInput->SetCellText(i, colRevenue, rs.text(r, "RevenueID"));
            CashTotal = CashTotal + vb::Currency::fromText(rs.text(r, "Amount")).value_or(vb::Currency());
        }
        // The lines are paid already: a lookup would price them again.
        cmdSave->setEnabled(true);
        cmdSavePrint->setEnabled(true);
    }
    txtGross->setText(vb::Format(CashTotal, "##,###.00"));
    txtAmount->setText(vb::Format(CashTotal, "##,###.00"));
}

bool frmRequest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::WindowActivate)
        ui::runGuarded([&] { Form_Activate(); });
    if (txtDoctor && watched == txtDoctor && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        int KeyAscii = ui::vbKeyAscii(*e);
        if (KeyAscii >= 32) {
            const int typed = KeyAscii;
            ui::runGuarded([&] { txtDoctor_KeyPress(KeyAscii); });
            if (KeyAscii != typed && txtDoctor) {
                // The key goes on as its upper case.
                txtDoctor->insert(QString(QChar(KeyAscii)));
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void frmRequest::Form_Activate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    if (modHeartStart::Is_DischargeCleared(PatIdNum)) {
        MsgBox("Patient`s account is alreary cleared. Contact Billing for Information.", vbInformation, "Message");
        CloseWithoutAsking = true;
        Unload();
        return;
    }
    if (grdInput->isVisible())
        grdInput->setFocus();
}

void frmRequest::pickDoctor(const QString& criteria, const QString& separator)
{
    Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
    if (!cs.SearchListing(criteria, 1) || !txtDoctor)
        return;
    txtDoctor->setText(cs.DoctorRecord.LastName + separator + cs.DoctorRecord.FirstName + " " + cs.DoctorRecord.MiddleName);
    RequestDoctorID = cs.DoctorRecord.ResultCode;
}

void frmRequest::cmdDoctor_Click()
{
    pickDoctor(txtDoctor->text(), ",");
}

void frmRequest::txtDoctor_KeyPress(int& KeyAscii)
{
    KeyAscii = modHeartStart::state().gKeyPress->AllUppers(KeyAscii);
    pickDoctor(txtDoctor->text(), ", ");
}

void frmRequest::cmdClose_Click()
{
    Unload();
}

void frmRequest::cmdSave_Click()
{
    if (Save_request())
        Unload();
}

void frmRequest::cmdSavePrint_Click()
{
    if (!Save_request())
        return;
    Print_ChargeSlip(ChargeSlip);
    CloseWithoutAsking = true;
    Unload();
}

void frmRequest::cmdCDF_Click()
{
    frmCdfViewing::Default().ShowModal();
}

void frmRequest::Form_Unload(bool& cancel)
{
    if (!CloseWithoutAsking && MsgBox("Are you sure you want to exit?", vbQuestion + vbYesNo, "Message") == vbNo) {
        cancel = true;
        return;
    }
    // Every close releases the ward request, so another workstation is not warned of it for ever.
    if (NurseCommnunication)
        modHeartStart::Log_OpenTransaction(RequestNum, QString(), 1);
    if (CloseWithoutAsking)
        return;
    if (NurseCommnunication) {
        try {
            if (ShowCommunication)
                ShowCommunication();
        } catch (...) {
        }
    } else if (ShowPatientFinder) {
        ShowPatientFinder();
    }
}

void frmRequest::Initialize_TableInput()
{
    if (!isLoaded())
        return;
    grdInput->setLookupKey(112);
    grdInput->setNextControlHwnd(cmdSave);
    grdInput->setExitKey(27);
    grdInput->setAutoAddRow(true);

    grdInput->setFixedCols(1);
    grdInput->setFixedRows(0);
    grdInput->setCols(16);
    grdInput->setRows(1);
    grdInput->RebuildGrid();
    grdInput->setFixedRows(1);
    grdInput->setRows(3);
    grdInput->RebuildGrid();

    grdInput->SetColumnWidths({400, 1000, 1000, 3000, 1500, 1000, 1500, 1500, 1000, 1300, 3000, 1500, 10});

    const QStringList headers{"Dept.ID", "Code", "Description", "Type",     "Quantity", "Amount",
                              "Amt/Item", "Revenue", "DoctorID", "Doctor", "Doctors Fee"};
    for (int c = 0; c < headers.size(); ++c)
        grdInput->SetCellText(0, c + 1, headers.at(c));

    grdInput->SetCellType(1, colDept, EntryGrid::egDropDown, kDepartments);
    Load_RevenueCodeList();

    grdInput->SetCellType(1, colCode, EntryGrid::egLookup);
    grdInput->SetCellType(1, colType, EntryGrid::egDropDown, "STAT/BEDSIDE" + kCrLf + "STATION");
    grdInput->SetCellType(1, colDoctorID, EntryGrid::egLookup);

    grdInput->SetColumnType(colQuantity, EntryGrid::egNumeric);
    grdInput->SetColumnType(colAmount, EntryGrid::egNumeric);

    for (const int c : {3, 4, 6, 8, 7, 10, 12, 14, 13})
        grdInput->LockColumn(c);
}

void frmRequest::Load_RevenueCodeList()
{
    RevenueCodeList = charging::RevenueCodeList();
    grdInput->SetCellType(grdInput->Row(), colDept, EntryGrid::egDropDown, RevenueCodeList);
}

void frmRequest::grdInput_EnterCell()
{
    if (grdInput->Col() == colBack) {
        grdInput->setCol(colDept);
    } else if (grdInput->Col() == colDept) {
        grdInput->SetCellType(grdInput->Row(), colDept, EntryGrid::egDropDown, kDepartments);
        grdInput->SetCellType(grdInput->Row(), colDept, EntryGrid::egDropDown, RevenueCodeList);
    }
    if (LookupFailed) {
        LookupFailed = false;
        grdInput->setCol(colDept);
    }
    Toggle_FreeTextItem();
}

void frmRequest::Toggle_FreeTextItem()
{
    const int row = grdInput->Row();
    const QString dept = grdInput->CellText(row, colDept);
    const QString code = grdInput->CellText(row, colCode);
    if (grdInput->Col() != colDescription && grdInput->Col() != colAmount)
        return;
    // Item "36" of the section is the one line whose description and amount the clerk types.
    if (dept == "QN" && code == "36") {
        grdInput->UnlockColumn(colAmount);
        grdInput->UnlockColumn(colDescription);
    } else {
        grdInput->LockColumn(colAmount);
        grdInput->LockColumn(colDescription);
    }
}

void frmRequest::grdInput_CellLookup()
{
    const int row = grdInput->Row();
    const QString dept = grdInput->CellText(row, colDept);
    switch (grdInput->Col()) {
    case colCode:
        Search_RevenueLocation(dept);
        if (vb::Trim(grdInput->CellText(row, colLocation)).isEmpty()) {
            // A doctor line has no item to look up.
            if (vb::Trim(dept) != "MD")
                Search_OtherRevenue(grdInput->Text());
        } else {
            Search_Drug(grdInput->Text(), vb::Trim(grdInput->CellText(row, colLocation)));
        }
        cmdSave->setEnabled(true);
        cmdSavePrint->setEnabled(true);
        break;
    case colDoctorID: {
        if (dept != "QN")
            break;
        Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
        if (!cs.SearchListing(grdInput->Text(), 1))
            break;
        grdInput->SetCellText(row, colDoctorID, cs.DoctorRecord.ResultCode);
        grdInput->SetCellText(row, colDoctor,
                              "DR. " + cs.DoctorRecord.LastName + "," + cs.DoctorRecord.FirstName + " " + cs.DoctorRecord.MiddleName);
        clsFunction& f = modHeartStart::gFunction();
        const vb::Currency fee = f.ReaderRate(dept, grdInput->CellText(row, colCode), f.getRoomClassID(vb::Trim(txtRoom->text())));
        grdInput->SetCellText(row, colDoctorsFee, fee.toText());
        grdInput->setCol(colDoctor);
        break;
    }
    case colDoctorsFee:
        grdInput->setCol(colBack);
        break;
    default:
        break;
    }
}

void frmRequest::Search_RevenueLocation(const QString& strDeptID)
{
    const auto found = charging::SearchRevenueLocation(strDeptID);
    if (!found)
        return;
    const int row = grdInput->Row();
    grdInput->SetCellText(row, colLocation, found->LocationID);
    grdInput->SetCellText(row, colInvCode, found->invcode);
    grdInput->SetCellText(row, colRevenue, "QN");
}

void frmRequest::Search_OtherRevenue(const QString& strCode)
{
    Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
    cs.OtherSectionID = "QN";
    cs.SearchMode = true;
    if (cs.SearchListing(strCode, 21)) {
        LookupFailed = false;
        const int row = grdInput->Row();
        grdInput->SetCellText(row, colCode, cs.OtherRevenueRecord.ResultCode);
        grdInput->SetCellText(row, colDescription, cs.OtherRevenueRecord.OtherRevenue);
        grdInput->SetCellText(row, colType, "STATION");
        // An admission of no known class gets no rate.
        if (const auto rate = charging::RateOfClass(cs.OtherRevenueRecord, modHeartStart::gFunction().GetRoomClass(PatIdNum))) {
            grdInput->SetCellText(row, colAmount, charging::AmountText(*rate));
            grdInput->SetCellText(row, colAmtItem, charging::AmountText(*rate));
        }
        grdInput->SetCellText(row, colQuantity, "1");
        grdInput->SetCellText(row, colRevenue, "QN");
        grdInput->setCol(colDescription);
    } else if (!cs.Cancelled) {
        LookupFailed = true;
        charging::Tell("Item Code does not exist.", vbOKOnly, "Message");
    }
}

void frmRequest::Search_Drug(const QString& strCriteria, const QString& strLocation)
{
    if (!isLoaded())
        return;
    prjKestrin::clsListDrugs& list = *modHeartStart::state().gListDrugs;
    list.ListTitle = strLocation == "32" ? "CSR List" : "Drug List";
    list.DrugsORCSR = false;
    const QString code = vb::IsNumeric(strCriteria) ? strCriteria : list.ShowList(strCriteria, true, strLocation);

    prjVolmar::clsDrugItem& drug = *modHeartStart::state().gDrug->Drug();
    const int row = grdInput->Row();
    if (drug.SearchDrug(code, strLocation)) {
        grdInput->SetCellText(row, colCode, code);
        grdInput->SetCellText(row, colDescription, drug.DrugName);
        grdInput->SetCellText(row, colType, "STATION");
        grdInput->SetCellText(row, colQuantity, "1");
        grdInput->SetCellText(row, colAmount, drug.Invent.SellingPriceIn.toText());
        grdInput->SetCellText(row, colAmtItem, drug.Invent.SellingPriceIn.toText());
        grdInput->setCol(colDoctorsFee);
    } else {
        charging::Tell("Item not found on file.", vbInformation);
        grdInput->setCol(colDept);
    }
}

void frmRequest::grdInput_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    const int row = grdInput->Row();
    switch (grdInput->Col()) {
    case colCode:
    case colDoctorID:
        grdInput_CellLookup();
        break;
    case colQuantity: {
        const vb::Currency amount = charging::LineAmount(grdInput->CellText(row, colQuantity), grdInput->CellText(row, colAmtItem),
                                                         grdInput->CellText(row, colType));
        grdInput->SetCellText(row, colAmount, charging::AmountText(amount));
        break;
    }
    case colDoctorsFee:
        grdInput->setCol(colBack);
        break;
    default:
        break;
    }
    showGross();
}

void frmRequest::grdInput_CellChange()
{
    if (grdInput->Col() == colAmount && !SaveInProgress)
        showGross();
}

void frmRequest::showGross()
{
    txtGross->setText(vb::Format(grdInput->ColumnSum(colAmount, 1, grdInput->Rows() - 1), "0.00"));
}

bool frmRequest::ValidatePayPatient()
{
    if (!isLoaded())
        return true;
    for (int row = 1; row < grdInput->Rows(); ++row) {
        if (grdInput->CellText(row, colCode).isEmpty())
            return true;
        if (grdInput->CellText(row, colDoctorID).isEmpty())
            return false;
    }
    return true;
}
