#include "charging/frmRequest.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "charging/clsFunction.h"
#include "charging/request_grid.h"
#include "charging/request_pricing.h"
#include "components/prjkestrin/clsListDrugs.h"
#include "components/prjvolmar/clsDrug.h"
#include "components/sennavic/clscodesearch.h"
#include "platform/ui/connect.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "platform/widgets/entrygrid.h"
#include "shell/session_state.h"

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

}  // namespace

frmRequest::frmRequest()
{
    setCaption("Request Entry");
}

void frmRequest::buildUi(QWidget* w)
{
    w->setFont(QFont("Arial", 9));
    w->resize(ui::twips(11190), ui::twips(6945));

    auto* fraHospital = new QGroupBox("Hospital Information", w);
    fraHospital->setObjectName("fraHospital");
    txtRoom = charging::LockedBox(fraHospital, "txtRoom");
    auto* hosp = new QGridLayout(fraHospital);
    hosp->addWidget(new QLabel("Room No.", fraHospital), 0, 0);
    hosp->addWidget(txtRoom, 0, 1);

    auto* fraExams = new QGroupBox("Exams Requested", w);
    fraExams->setObjectName("fraExams");
    txtGross = charging::LockedBox(fraExams, "txtGross");
    txtGross->setAlignment(Qt::AlignRight);
    QFont big("Arial", 14);
    big.setBold(true);
    txtGross->setFont(big);
    grdInput = new EntryGrid(fraExams);
    grdInput->setObjectName("grdInput");
    auto* exams = new QGridLayout(fraExams);
    exams->addWidget(new QLabel("Gross Amount", fraExams), 0, 0, Qt::AlignRight);
    exams->addWidget(txtGross, 0, 1);
    exams->addWidget(grdInput, 1, 0, 1, 2);

    cmdSavePrint = new QPushButton("Save and &Print", w);
    cmdSavePrint->setObjectName("cmdSavePrint");
    cmdSave = new QPushButton("&Save", w);
    cmdSave->setObjectName("cmdSave");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSavePrint);
    buttons->addWidget(cmdSave);

    auto* layout = new QVBoxLayout(w);
    layout->addWidget(fraHospital);
    layout->addWidget(fraExams, 1);
    layout->addLayout(buttons);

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
    RevenueCodeList.clear();
    LookupFailed = false;
    SaveInProgress = false;
    txtGross->setText("0.00");
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
    Initialize_TableInput();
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
