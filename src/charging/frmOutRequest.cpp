#include "charging/frmOutRequest.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "charging/clsComputeDiscount.h"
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

}  // namespace

frmOutRequest::frmOutRequest()
{
    setCaption("OutPatient Request Entry");
}

void frmOutRequest::buildUi(QWidget* w)
{
    w->setFont(QFont("Arial", 9));

    auto* fraHospital = new QGroupBox("Hospital Information", w);
    fraHospital->setObjectName("fraHospital");
    txtHospNum = charging::LockedBox(fraHospital, "txtHospNum");
    txtIdNum = charging::LockedBox(fraHospital, "txtIdNum");
    txtRoom = charging::LockedBox(fraHospital, "txtRoom");
    auto* hosp = new QGridLayout(fraHospital);
    hosp->addWidget(new QLabel("Hospital No.", fraHospital), 0, 0);
    hosp->addWidget(txtHospNum, 0, 1);
    hosp->addWidget(new QLabel("Admission No.", fraHospital), 0, 2);
    hosp->addWidget(txtIdNum, 0, 3);
    hosp->addWidget(new QLabel("Room No.", fraHospital), 0, 4);
    hosp->addWidget(txtRoom, 0, 5);

    auto* fraExams = new QGroupBox("Exams Requested", w);
    fraExams->setObjectName("fraExams");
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
    exams->addWidget(new QLabel("Net Amount", fraExams), 0, 0, Qt::AlignRight);
    exams->addWidget(txtNetAmount, 0, 1);
    exams->addWidget(new QLabel("Discount", fraExams), 0, 2, Qt::AlignRight);
    exams->addWidget(txtDiscount, 0, 3);
    exams->addWidget(new QLabel("Gross Amount", fraExams), 0, 4, Qt::AlignRight);
    exams->addWidget(txtGross, 0, 5);
    exams->addWidget(grdInput, 1, 0, 1, 6);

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
    RevenueCodeList.clear();
    LookupFailed = false;
    SaveInProgress = false;
    for (QLineEdit* t : {txtNetAmount, txtDiscount, txtGross})
        t->setText("0.00");
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
    Initialize_TableInput();

    txtIdNum->setText(Idnumber);
    const db::Recordset rs =
        modHeartStart::gConnection().query("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IdNum = ?", {vb::Trim(Idnumber)});
    txtHospNum->setText(rs.RecordCount() ? rs.text(0, "HospNum") : QString());
    txtRoom->setText(RoomID);

    // The patient of this opening, never the last one's: an unknown registration gets no discount.
    clsComputeDiscount& d = modHeartStart::gComputeDiscount();
    d.setHospNum(vb::Trim(txtHospNum->text()));
    d.setIdNum(vb::Trim(txtIdNum->text()));
    d.getMSSClassification();
    d.getDiscountType();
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

    grdInput->SetColumnWidths({400, 800, 800, 2500, 1300, 1000, 1000, 1000, 1000, 1000, 800, 1300, 3000, 1500, 10});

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
        cmdSave->setEnabled(true);
        cmdSavePrint->setEnabled(true);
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
