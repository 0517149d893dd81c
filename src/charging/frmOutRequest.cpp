/*
 * Takes the charges of an out-patient or a cash walk-in in a grid, prices them and posts them
 * under one charge slip or receipt. Form_Load finds the patient, then the discount, then fills in
 * ward or receipt lines; the order matters because Price_Line relies on the patient and discount
 * left in the session's shared discount object. Save_Data checks the grid, then posts its lines
 * through Post_Lines as requests, bills, stock cards and fund draws. m_fundPays turns the discount
 * off, and m_posted stops a second save from the same opening.
 */
#include "charging/frmOutRequest.h"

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
#include "common/clsFunction.h"
#include "charging/clsPDAF.h"
#include "charging/frmPDAF.h"
#include "charging/modCDF.h"
#include "common/request_grid.h"
#include "common/request_pricing.h"
#include "components/dorvane/clsPatient.h"
#include "components/pellox100/KeyPress.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "components/prjkestrin/clsListDrugs.h"
#include "components/prjvolmar/clsDrug.h"
#include "components/sennavic/clscodesearch.h"
#include "platform/ui/shown.h"
#include "platform/db/text.h"
#include "platform/settings.h"
#include "platform/ui/connect.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/entrygrid.h"
#include "common/report_routines.h"
#include "platform/session_state.h"
#include "common/shared_routines.h"
#include "platform/ui/look.h"

using widgets::EntryGrid;

namespace {

// Numbering starts at 1 because the grid has a column 0 to the left of Dept.ID. These numbers also
// index kWidths and appear as bare numbers in gridShape and the LockColumn lists, so a moved
// column must be changed there too.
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

// Pads to two digits before the point: 5 gives "05.00" and 0 gives "00.00". No thousands separator
// is written.
QString money(vb::Currency amount) { return vb::Format(amount, "#####00.00"); }
// The total boxes: nothing is "0.00", never "00.00".
QString totalText(vb::Currency amount) { return vb::Format(amount, "#####0.00"); }

// Indexed by column number, entry 0 being column 0. The 15 entries reach column 14; colLocation
// and colInvCode have no entry.
const QList<int> kWidths{400, 800, 800, 2500, 1300, 1000, 1000, 1000, 1000, 1000, 900, 1300, 3000, 1500, 10};

QLabel* namedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A date column as "MM/dd/yyyy", whether the finder returns a timestamp or the text already.
QString dateText(const QVariant& v)
{
    // A real date value is formatted directly. Text is tried as an ISO date, and text that is not
    // one, such as a date already in the wanted form, comes back trimmed but otherwise unchanged.
    const int type = v.metaType().id();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate)
        return vb::Format(v.toDateTime(), "mm/dd/yyyy");
    const QString text = v.toString().trimmed();
    const QDateTime stored = QDateTime::fromString(text, Qt::ISODate);
    return stored.isValid() ? vb::Format(stored, "mm/dd/yyyy") : text;
}

const QString kNotFound = "No Existing Patient Found.";

const charging::RequestColumns kColumns{colDept,    colCode,      colDescription, colType,      colQuantity, colAmtItem,  colAmount,
                                        colRevenue, colDoctorsID, colDoctor,      colDoctorFee, colBack,     colLocation, colInvCode};

charging::RequestGridShape gridShape()
{
    // 17 is colInvCode + 1, so column 0 is counted.
    return {17,
            kWidths,
            {"Dept.ID", "Code", "Description", "Type", "Quantity", "Amt/Item", "Amount", "Net", "Discount", "Revenue", "DoctorsID",
             "Doctor", "Doctor Fee"},
            {3, 4, 7, 10, 6, 8, 9, 12, 14, 15, 16}};
}

}  // namespace

frmOutRequest::frmOutRequest() : RequestWindow(kColumns, gridShape(), {"Heart CSR List", "Heart Drug List", true}, ",")
{
    setCaption("OutPatient Request Entry");
}

// Defined here, where clsPDAF is a complete type, because destroying the instance m_fund owns
// needs its full definition.
frmOutRequest::~frmOutRequest() = default;

// Creates the fund on first use and hands out the same instance afterwards. Its inputs keep their
// values between uses, so a caller must set every input its operation reads; leftovers of an
// earlier line would otherwise be charged.
clsPDAF& frmOutRequest::PatientFund()
{
    if (!m_fund)
        m_fund = std::make_unique<clsPDAF>();
    return *m_fund;
}

void frmOutRequest::buildUi(QWidget* w)
{
    w->setFont(ui::programFont(9));

    QGroupBox* fraPatient =
        buildPatientFrame(w, 30,
                          {&frmOutRequest::txtLname, &frmOutRequest::txtFname, &frmOutRequest::txtMname, &frmOutRequest::txtBdate,
                           &frmOutRequest::txtAge, &frmOutRequest::txtHeight, &frmOutRequest::txtWeight, &frmOutRequest::txtSex});
    QGroupBox* fraHospital = buildHospitalFrame(w);

    auto* top = new QHBoxLayout;
    top->addWidget(fraPatient, 1);
    top->addWidget(fraHospital, 1);

    auto* fraExams = new QGroupBox("Exams Requested", w);
    fraExams->setObjectName("fraExams");
    QGroupBox* fraClassification = buildClassification(fraExams);
    auto* fraDiscount = new QGroupBox("Discount Type", fraExams);
    fraDiscount->setObjectName("fraDiscount");
    lblDiscount = namedLabel("NO DISCOUNT", "lblDiscount", fraDiscount);
    auto* disc = new QHBoxLayout(fraDiscount);
    disc->addWidget(lblDiscount);
    fraDiscount->setEnabled(false);

    QFont big = ui::programFont(14);
    big.setBold(true);
    // The three total boxes are locked: their figures come from the lines or the receipt and are
    // not typed.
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
    // Must run before the layout lines below, which use the four buttons it is given as member
    // pointers.
    buildButtons(w, {&frmOutRequest::cmdCDF, &frmOutRequest::cmdSavePrint, &frmOutRequest::cmdSave, &frmOutRequest::cmdClose});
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
    // Every grid column shows, and every box its whole text.
    Fit_Window(w, 15300, 8200);

    connectEvents();
}

// Puts the window back to an empty state before loading anything, so nothing of an earlier opening
// stays behind. Patient, discount, lines and fund check then follow in that order, each step
// reading what the one before it left.
void frmOutRequest::Form_Load()
{
    Initialize_TableInput();
    Reset_Opening();
    AccountNum.clear();
    m_patientFound = false;
    m_fundCompany = false;
    m_fundPays = false;
    m_discountType.clear();
    // Cleared before the lines are filled in, since enableSaving(true) has no effect while it is
    // set.
    m_posted = false;
    for (QLineEdit* t : {txtNetAmount, txtDiscount, txtGross})
        t->setText("0.00");
    cmdCDF->setVisible(false);
    enableSaving(false);

    // No patient until this opening's own is known: a lookup never prices with the last one's.
    modHeartStart::gComputeDiscount().setHospNum(QString());
    modHeartStart::gComputeDiscount().setIdNum(QString());
    if (CashBasis) {
        m_patientFound = Load_WalkIn();
    } else {
        // A cleared account is refused; the first activation closes the window.
        if (modHeartStart::Is_DischargeCleared(Idnumber)) {
            // Returning here leaves m_patientFound false, so Save_Data would refuse even if it
            // were reached.
            MsgBox(charging::kAccountCleared, vbInformation, "Message");
            return;
        }
        m_patientFound = Load_OutPatient();
    }
    if (!m_patientFound)
        MsgBox(kNotFound, vbInformation, "Message");
    // Needs the hospital and admission numbers already in their boxes, and must precede the fill
    // routines, whose Price_Line calls use the discount set here. It also runs when no patient was
    // found.
    Load_Discount();

    Load_PreviousRecord();
    if (NurseCommnunication)
        Fill_WardRequest();
    else
        NurseRequestNums = QStringList(6);
    if (CashBasis)
        Fill_CashReceipt();
    Place_Cursor();
    // Comes last because the fill routines switch saving on; a fund company without a balance must
    // still end up with its save buttons hidden.
    Check_Fund();
}

// Fills the patient boxes from the cash patient's row and returns false, with the boxes untouched,
// when there is none. The account number and the requesting doctor are not set on this path.
bool frmOutRequest::Load_WalkIn()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnSearchCashPatient", {Idnumber});
    if (rs.RecordCount() == 0)
        return false;
    txtIdNum->setText(Idnumber);
    txtHospNum->setText(rs.text(0, "HospNum"));
    // The finder's row is not asked for an admission date; the workstation's current date stands
    // in for it.
    txtAdmDate->setText(vb::Format(QDate::currentDate(), "mm/dd/yyyy"));
    txtLname->setText(rs.text(0, "LastName"));
    txtFname->setText(rs.text(0, "FirstName"));
    txtMname->setText(rs.text(0, "MiddleName"));
    txtAge->setText(rs.text(0, "Age"));
    txtSex->setText(rs.text(0, "Sex"));
    // "01/01/1900" is the finder's mark of a birth date not recorded.
    const QString born = ui::birthDateText(rs.value(0, "BirthDate"));
    if (born != "01/01/1900")
        txtBdate->setText(born);
    txtRoom->setText("OPD");
    return true;
}

// The finder's row supplies the numbers, admission date, doctor and account, while name, age, sex
// and birth date come from the patient master. When the master cannot load the patient those boxes
// and the company stay unfilled, yet the result is still true because the admission exists.
bool frmOutRequest::Load_OutPatient()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_QuarnSearchOutPatient", {Idnumber});
    if (rs.RecordCount() == 0)
        return false;
    txtIdNum->setText(Idnumber);
    txtHospNum->setText(rs.text(0, "HospNum"));
    if (!rs.isNull(0, "AdmDate"))
        txtAdmDate->setText(dateText(rs.value(0, "AdmDate")));
    // Sent with every request Save_Data posts for this patient.
    RequestDoctorID = rs.text(0, "doctorid1");
    AccountNum = rs.text(0, "AccountNum");
    Dorvane::clsPatientMaster* master = modHeartStart::state().gPatientMaster;
    if (master && master->LoadPatient(rs.text(0, "HospNum"))) {
        txtLname->setText(master->LastName);
        txtFname->setText(master->FirstName);
        txtMname->setText(master->MiddleName);
        txtAge->setText(master->Age);
        txtSex->setText(master->Sex);
        txtBdate->setText(ui::birthDateText(master->BirthDate));
        AccountCompany = modHeartStart::Get_CompanyName(AccountNum);
        lblCompany->setText("Company:" + AccountCompany);
    }
    txtRoom->setText(RoomID);
    // Set before the ward lines are filled: with Pay checked, Fill_WardRequest looks up the
    // readers' fees and Save_Data asks ValidatePayPatient about the ward request's readers.
    const bool pay = modHeartStart::gFunction().isPayOrService(vb::Trim(txtIdNum->text())) == "PAY";
    optPay->setChecked(pay);
    optService->setChecked(!pay);
    return true;
}

// The discount of this opening's own patient; a walk-in on its receipt and a fund company that
// pays the charges have none. The lines are priced under it, so no other patient's discount shows.
void frmOutRequest::Load_Discount()
{
    clsComputeDiscount& d = modHeartStart::gComputeDiscount();
    const QString idNum = vb::Trim(txtIdNum->text());
    // Being a fund company and having a fund that pays are kept apart. A company with a zero
    // balance still gets its discount worked out here, but Check_Fund then hides the save buttons.
    m_fundCompany = modCDF::With_CDFCompany(vb::Trim(Idnumber));
    if (m_fundCompany) {
        clsPDAF& fund = PatientFund();
        fund.HospNum = txtHospNum->text();
        fund.IdNum = Idnumber;
        fund.DeptID = "QN";
        fund.Show_FundBalance();
        // Any balance other than exactly zero counts as paying.
        m_fundPays = fund.OutputFundBalance() != vb::Currency();
    }
    // A walk-in has paid the receipt's amount already: its opening never has a discount.
    const bool noDiscount = m_fundPays || CashBasis;
    // The shared object keeps these numbers for later Price_Line calls, so empty ones here also
    // take the patient out of the pricing of lines typed afterwards. They must be set before the
    // two lookups below.
    d.setHospNum(noDiscount ? QString() : vb::Trim(txtHospNum->text()));
    d.setIdNum(noDiscount ? QString() : idNum);
    d.getMSSClassification();
    d.getDiscountType();
    // An empty type is the sign for "no discount" from here on: it hides two columns below and
    // makes Save_Data post neither net nor discount.
    m_discountType = noDiscount ? QString() : vb::Trim(d.DiscountType());
    QString label = d.DiscountType() + " - " + d.DiscountName() + " ";
    if (!d.MSSClassification().isEmpty())
        label += "Class: " + d.MSSClassification();
    lblDiscount->setText(CashBasis ? QString("NO DISCOUNT") : m_fundPays ? QString() : label);
    if (m_discountType.isEmpty()) {
        // Works on a copy, so kWidths stays as it is. Net and Discount shrink to zero width but
        // keep their cells, which Price_Line goes on filling.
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
        // The "N/A" remark is more than a display text: Print_ChargeSlip passes PrevRemarks to the
        // slip of a fund company's patient.
        PrevCivilStatus = PrevDateRequested = PrevRemarks = "N/A";
        return;
    }
    PrevCivilStatus = rs.text(0, "CivilStatus");
    PrevDateRequested = rs.text(0, "DateRequested");
    PrevRemarks = rs.text(0, "Remarks");
}

// Turns the ward's request into grid lines, one per exam, and remembers the ward request number of
// each, so that Save_Data can take over the ward's own entry instead of logging a new one.
void frmOutRequest::Fill_WardRequest()
{
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_Quarncommsearchexam_ByRequestNum", {RequestNum});
    const int n = rs.RecordCount();
    // One entry more than there are lines, so that the index equals the grid row; entry 0 stays
    // empty. Three exams give four entries, with rows 1 to 3 in use.
    NurseRequestNums = QStringList(n + 1);
    if (n > 0) {
        Prepare_Lines(n);
        // The clerk may still set Dept.ID, the reader and the reader's fee.
        for (const int c : {2, 3, 4, 5, 6, 8, 9, 7, 10})
            grdInput->LockColumn(c);
    }
    clsFunction& f = modHeartStart::gFunction();
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        const QString item = rs.text(i, "ItemID");
        Fill_ExamLine(row, "QN", item, rs.text(i, "Exam"), rs.text(i, "Quantity"));
        // The ward's amount stands: no new price lookup.
        grdInput->SetCellText(row, colAmount, rs.text(i, "Amount"));
        grdInput->SetCellText(row, colAmtItem, rs.text(i, "Amount"));
        grdInput->SetCellText(row, colRevenue, "QN");
        // Comes after the amount and the revenue are in their cells, because Price_Line reads the
        // one and skips the row unless the other is "QN".
        Price_Line(row);
        if (optPay->isChecked())
            grdInput->SetCellText(row, colDoctorFee, f.ReaderRate("QN", vb::Trim(item), "A").toText());
        NurseRequestNums[row] = rs.text(i, "RequestNum");
        // Another workstation taking the same ward request is warned until this window closes.
        modHeartStart::Log_OpenTransaction(RequestNum, rs.text(i, "Exam"), 0);
    }
    // Net and Discount keep their "0.00" until a line brings a discount of its own.
    if (n > 0)
        Show_TotalsAfterKey();
    else
        txtGross->setText(grossText("0.00"));
    grdInput->setRow(1);
    grdInput->setCol(colDept);
    enableSaving(true);
}

// Fills the grid with the items the official receipt has paid. The gross and the amount paid are
// summed from the receipt's rows, while net and discount are summed from the priced grid.
void frmOutRequest::Fill_CashReceipt()
{
    Enable_Receipt(true);
    txtOrNo->setText(CashOrNum);
    const db::Recordset rs = modHeartStart::gConnection().proc("Clinical_area..sp_Quarngetcashexam", {CashOrNum});
    const int n = rs.RecordCount();
    vb::Currency total;
    if (n > 0) {
        Prepare_Lines(n);
        for (const int c : {3, 4, 5, 7, 10, 6, 11, 12, 13})
            grdInput->LockColumn(c);
    }
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        Fill_ExamLine(row, rs.text(i, "RevenueID"), rs.text(i, "ItemID"), rs.text(i, "Exam"), rs.text(i, "Quantity"));
        grdInput->SetCellText(row, colAmount, rs.text(i, "Amount"));
        // The line is given revenue "QN" whatever RevenueID the receipt carries; Price_Line below
        // would skip any other.
        grdInput->SetCellText(row, colRevenue, "QN");
        // Each paid line under the walk-in's own discount, so the lines carry their net.
        Price_Line(row);
        total += rs.toCurrency(i, "Amount");
    }
    // This pattern groups thousands and writes no leading zero: 1234.5 gives "1,234.50" and 0.5
    // gives ".50".
    txtGross->setText(vb::Format(total, "##,###.00"));
    txtAmount->setText(vb::Format(total, "##,###.00"));
    // A receipt without items leaves net and discount at the "0.00" Form_Load put there.
    if (n > 0) {
        txtNetAmount->setText(totalText(grdInput->ColumnSum(colNet, 1, grdInput->Rows() - 1)));
        txtDiscount->setText(totalText(grdInput->ColumnSum(colDiscount, 1, grdInput->Rows() - 1)));
    }
    enableSaving(true);
}

// A patient without a fund company passes untouched. One whose fund pays gets the CDF button; one
// whose balance is zero gets the message and loses both save buttons, so nothing can be posted
// from them.
void frmOutRequest::Check_Fund()
{
    if (!m_fundCompany)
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

void frmOutRequest::Focus_First()
{
    // A walk-in's lines are already filled in from the receipt, so the focus goes straight to
    // saving; for others the work starts in the grid.
    if (CashBasis) {
        if (cmdSavePrint->isVisible())
            cmdSavePrint->setFocus();
    } else if (grdInput->isVisible()) {
        grdInput->setFocus();
    }
}

// Does nothing for a patient without a fund company. The view is modal, so both save buttons
// continue with closing or printing only after it has been dismissed, and it opens after posting,
// when the fund has already been drawn.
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
    // A refused or failed save leaves the window open with its lines, so the clerk can correct
    // them and try again.
    if (!Save_Data())
        return;
    Show_FundView();
    Close_Asking();
}

void frmOutRequest::cmdSavePrint_Click()
{
    if (!Save_Data())
        return;
    Show_FundView();
    // Takes the slip number Save_Data has just set, and closes the window itself.
    Print_ChargeSlip(ChargeSlip);
}

void frmOutRequest::cmdCDF_Click()
{
    Show_FundView();
}

// Tells the opener which patient type to show again. A ward request has no such finder to set, and
// the callback may be empty, so both are checked first.
void frmOutRequest::Show_Opener()
{
    if (NurseCommnunication || !SetFinderPatientType)
        return;
    SetFinderPatientType(CashBasis ? "Walk-In" : "Out-Patient");
}

// Once the charge is posted, a request to switch saving on becomes one to switch it off, whichever
// routine makes it.
void frmOutRequest::enableSaving(bool on)
{
    RequestWindow::enableSaving(on && !m_posted);
}

void frmOutRequest::Enter_DeptCell()
{
    Load_RevenueCodeList();  // read again: a code added meanwhile is offered
}

// Looks up what the clerk entered and fills the current row. "MD" picks a doctor and leaves the
// amount to be typed; anything else is looked up as a section item and priced at once. When the
// clerk cancels, nothing is reported and the cursor stays where it is.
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
            // Reached when the search failed without being cancelled; the cursor goes back to
            // Dept.ID for another try.
            LookupFailed = true;
            charging::Tell("Doctor code not exist!", vbOKOnly, "Message");
            grdInput->setCol(colDept);
        }
        return;
    }
    if (Fill_SectionItem(strCode)) {
        // Out-patients pay the class "A" rate, whatever the room.
        grdInput->SetCellText(row, colAmount, money(cs.OtherRevenueRecord.RateA));
        grdInput->SetCellText(row, colAmtItem, money(cs.OtherRevenueRecord.RateA));
        // The amount must be in the row before this call, as net and discount are worked out from
        // it.
        Price_Line(row);
        grdInput->setCol(colType);
    } else if (!cs.Cancelled) {
        grdInput->setCol(colDept);
    }
}

// Works out net and discount of one row from its amount, under the patient and type Load_Discount
// set. Rows without a code or with a revenue other than "QN", such as a doctor's, are left as they
// are, so their Net and Discount cells can be empty.
void frmOutRequest::Price_Line(int row)
{
    const QString code = vb::Trim(grdInput->CellText(row, colCode));
    if (code.isEmpty() || grdInput->CellText(row, colRevenue) != "QN")
        return;
    // The revenue of this row alone: a stock location without a discount rule has none.
    const QString location = vb::Trim(grdInput->CellText(row, colLocation));
    // Stays empty for a location other than the two below. It is handed over even then, because
    // the shared object would otherwise still hold the revenue of the row priced before.
    QString revenue;
    if (location.isEmpty())
        revenue = "QN";
    else if (location == "32")
        revenue = "HP";
    else if (location == "116")
        revenue = "HM";
    clsComputeDiscount& d = modHeartStart::gComputeDiscount();
    d.setRevenueID(revenue);
    // The separators go first because Val stops at a comma and would read "1,250.00" as 1. Text
    // that is no number is priced as 0 here; the save is stricter and fails on it.
    const QString amountText = QString(grdInput->CellText(row, colAmount)).remove(QChar(','));
    const vb::Currency amount = vb::IsNumeric(amountText) ? vb::Currency(vb::Val(amountText)) : vb::Currency();
    grdInput->SetCellText(row, colNet, money(d.NetAmount(code, amount)));
    grdInput->SetCellText(row, colDiscount, money(d.DiscountAmount(code, amount)));
}

// Sums from row 1, as row 0 holds the headings, to the last row.
void frmOutRequest::Show_Totals()
{
    // Empty cells (a doctor line's Net) add nothing.
    const int last = grdInput->Rows() - 1;
    txtGross->setText(totalText(grdInput->ColumnSum(colAmount, 1, last)));
    txtNetAmount->setText(totalText(grdInput->ColumnSum(colNet, 1, last)));
    txtDiscount->setText(totalText(grdInput->ColumnSum(colDiscount, 1, last)));
}

void frmOutRequest::Show_TotalsAfterKey()
{
    // Sets all three boxes; the gross is then replaced by what grossText returns, while net and
    // discount stand.
    Show_Totals();
    txtGross->setText(grossText("0.00"));
}

namespace {

// A grid amount or count; the save fails on one that is no number.
vb::Currency amountOf(const QString& text, const char* what)
{
    // Separators are dropped, so "1,250.00" reads as 1250. The name passed in what tells the clerk
    // which value of the line was refused.
    if (const auto c = vb::Currency::fromText(QString(text).remove(QChar(','))))
        return *c;
    throw db::Error("Save_Data", QString("the %1 of a line is not a number").arg(what));
}

double quantityOf(const QString& text)
{
    // Accepts fractions, so "2.5" passes, and fails on empty text instead of taking it as 0.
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
    // Net and discount are filled in only when the patient has a discount type. Otherwise both
    // stay 0 and the request is sent with "0" as its net.
    vb::Currency net;
    vb::Currency discount;
    // A location makes a line that is neither a section item nor a doctor's go to the stock card
    // instead of the bill.
    QString location;
    QString invCode;
    QString wardRequest;  // the ward request number of a pre-filled line
};

}  // namespace

// Runs the refusals first, each with its message and before anything is written, then posts the
// lines in the callback given to Post_Lines. The result is true only when Post_Lines reports
// success; only then are ChargeSlip and m_posted set, so a failed save can be repeated from the
// same window.
bool frmOutRequest::Save_Data()
{
    // A window no longer loaded, or one whose charge is already posted, is turned away without a
    // message.
    if (!isLoaded() || m_posted)
        return false;
    if (!m_patientFound) {
        MsgBox(kNotFound, vbInformation, "Message");
        return false;
    }
    // A walk-in is charged on the receipt that paid; without one the charge would stand under no
    // slip and no receipt.
    if (CashBasis && vb::Trim(CashOrNum).isEmpty()) {
        MsgBox("This walk-in has no official receipt.", vbInformation, "Message");
        return false;
    }
    if (NurseCommnunication && optPay->isChecked() && !ValidatePayPatient()) {
        MsgBox("Please fill up the readers name of each exams.", vbInformation, "Message");
        return false;
    }
    // Lines are read from row 1 down to the first row without a code, so an empty first row means
    // there is nothing to post, whatever stands below it.
    if (vb::Trim(grdInput->CellText(1, colCode)).isEmpty()) {
        MsgBox(charging::kNothingToSave, vbInformation, "Message");
        return false;
    }
    if (Refuse_UnknownItem())
        return false;
    {
        // Collects the same rows the posting loop will read. Check_Lines answers with the text of
        // its refusal; empty text means the lines may be posted.
        QList<int> inUse;
        for (int row = 1; row < grdInput->Rows() && !vb::Trim(grdInput->CellText(row, colCode)).isEmpty(); ++row)
            inUse << row;
        if (const QString refused = Check_Lines(inUse); !refused.isEmpty()) {
            MsgBox(refused, vbInformation, "Message");
            return false;
        }
    }

    db::Connection& c = modHeartStart::gConnection();
    // A walk-in's receipt pays for its own items only; anything else would be charged nowhere.
    if (CashBasis) {
        // The receipt is read again at save time, so an item used since the window opened is
        // judged by the receipt's present rows.
        const db::Recordset paid = c.proc("Clinical_area..sp_Quarngetcashexam", {CashOrNum});
        QStringList items;
        for (int r = 0; r < paid.RecordCount(); ++r)
            items << vb::Trim(paid.text(r, "ItemID"));
        for (int row = 1; row < grdInput->Rows(); ++row) {
            const QString code = vb::Trim(grdInput->CellText(row, colCode));
            if (code.isEmpty())
                break;
            // A match is taken off the list, so one paid item covers one line. If the receipt
            // lists an item twice, two lines with its code pass and a third is refused.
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

    // Holds the slip number until the posting has succeeded; after a failure ChargeSlip keeps its
    // former value.
    QString posted;
    const bool saved = Post_Lines([&](const QDateTime& serverDate) {
        // Built once from the server's time, so every bill of this save carries the same moment,
        // whatever the workstation's clock says.
        const QString billDate = vb::Format(serverDate, "mm/dd/yyyy hh:mm:ss AMPM");

        // A walk-in's charges stand under the receipt that paid them; no slip number is drawn.
        const QString slip = CashBasis ? CashOrNum : charging::NextChargeSlip(c);

        // The whole grid is read before the first request is written, so a value that is no number
        // stops the save with no line posted.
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
            // A professional fee row is a doctor's line: revenue "MD", posted as a professional fee.
            if (charging::IsFeeLine(l.dept, l.revenue)) {
                l.dept = "MD";
                l.revenue = "MD";
            }
            l.reader = vb::Trim(grdInput->CellText(row, colDoctorsID));
            const QString fee = grdInput->CellText(row, colDoctorFee);
            // A fee cell that is empty or not numeric counts as 0 instead of stopping the save,
            // unlike the amount and the quantity.
            l.readerFee = vb::IsNumeric(fee) ? amountOf(fee, "reader's fee") : vb::Currency();
            if (discounted) {
                // A doctor's line has no net of its own: it counts as 0.
                const QString net = vb::Trim(grdInput->CellText(row, colNet));
                const bool doctorLine = l.dept == "MD" || l.revenue == "MD";
                // Only an empty cell on a doctor's line is taken as 0; every other text has to
                // pass amountOf.
                l.net = net.isEmpty() && doctorLine ? vb::Currency() : amountOf(net, "net amount");
                const QString discount = vb::Trim(grdInput->CellText(row, colDiscount));
                l.discount = discount.isEmpty() && doctorLine ? vb::Currency() : amountOf(discount, "discount");
            }
            l.location = vb::Trim(grdInput->CellText(row, colLocation));
            l.invCode = vb::Trim(grdInput->CellText(row, colInvCode));
            // Rows typed below the ward's lines have no entry in the list. With three ward lines
            // the list has four entries, so row 4 fails this test and its wardRequest stays empty.
            if (NurseCommnunication && row < NurseRequestNums.size())
                l.wardRequest = vb::Trim(NurseRequestNums.at(row));
            lines.push_back(l);
        }

        Sennavic::clscodesearch& cs = *modHeartStart::state().gCodeSearch;
        const QString discountCode = discounted ? m_discountType : QString();
        vb::Currency discountTotal;
        for (const Line& l : lines) {
            const bool section = l.dept == "QN";
            // Both flags follow the revenue and not the department: "QN" gives "D" and "0",
            // anything else "P" and "1".
            const QString drCr = l.revenue == "QN" ? "D" : "P";
            const QString readerFlag = l.revenue == "QN" ? "0" : "1";
            discountTotal += l.discount;

            // Each line gets a request number of its own; the slip is what holds the lines of one
            // save together.
            const QString requestNum = charging::NextRequestNum(c);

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

            // A walk-in has already paid, so its line ends with marking the receipt's item. The
            // bill, the stock card, the logbook and the fund belong to the other branch.
            if (CashBasis) {
                // The receipt's item is used by this charge and pays no other.
                c.proc("Clinical_area..spQuarn_UpdateCash", {CashOrNum, l.code, l.dept, QString()});
            } else {
                if (section) {
                    // A ward line already has its entry, which is taken over under this slip; a
                    // new logbook entry is written only for a line the ward did not send.
                    if (!l.wardRequest.isEmpty()) {
                        charging::TakeOver_WardLine(c, {"O", l.code, idNum, idNum, l.wardRequest}, slip, user, serverDate);
                    } else {
                        c.proc("Clinical_area..sp_Quarnaddnurselogbook",
                               {hospNum, idNum, l.code, vb::Trim(l.description), l.amount.toText(), user, user, slip, "QN", "O",
                                requestNum, db::plainNumber(l.quantity)});
                    }
                }

                auto bill = [&](db::Params values) { c.proc("Clinical_area..sp_addbillQuarn", values); };
                auto fund = [&](const QString& dept, const QString& fundDrCr, vb::Currency amount, const QString& item,
                                const QString& revenue) {
                    // One instance serves every line and every cost centre, so all inputs are set
                    // again for each draw. With_Fund has to come before Save_PDAF because it loads
                    // the allocations of this DeptID, which the draw then uses.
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
                // The first matching case decides how a line is charged: section item, doctor's
                // fee, stock item by location, or plain bill. Each of them also offers its amount
                // to the fund.
                if (section) {
                    bill({"O", idNum, billDate, slip, l.code, l.amount.toText(), "QN", user, qty, QString(), drCr, discountCode,
                          discounted ? l.net.toText() : QString("0")});
                    fund("QN", "C", l.amount, l.code, "QN");
                    // A section line with a reader makes two charges: the exam at its amount and
                    // the reader's fee under "MD". An exam of 500.00 with a fee of 100.00 draws
                    // 500.00 from the "QN" fund and 100.00 from the "MD" fund.
                    if (!l.reader.isEmpty()) {
                        bill({"O", idNum, billDate, slip, l.reader, l.readerFee.toText(), "MD", user, qty, "QN", drCr, discountCode});
                        fund("MD", "C", l.readerFee, l.reader, "MD");
                    }
                } else if (l.dept == "MD") {
                    bill({"O", idNum, billDate, slip, l.code, l.amount.toText(), "MD", user, qty, "QN", drCr});
                    fund("MD", "P", l.amount, l.code, "MD");
                } else if (!l.location.isEmpty()) {
                    // The stock card takes the place of the bill call here. The draw below still
                    // uses cost centre "QN" but carries the line's own department as its revenue.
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
        // The last step of the callback, reached only when every line has gone through.
        posted = slip;
    });
    if (!saved)
        return false;
    ChargeSlip = posted;
    // What is posted cannot be posted again from this opening.
    m_posted = true;
    // Runs after ChargeSlip and m_posted are set, so whatever it does already sees the charge as
    // posted.
    Lines_Posted();
    return true;
}

// Opens the charge slip report for the given number, then closes the window. It reads the
// patient's boxes and needs a current user, so it has to run while the window is still loaded.
void frmOutRequest::Print_ChargeSlip(const QString& RefNum)
{
    db::Connection& c = modHeartStart::gConnection();
    const auto& user = *modHeartStart::state().gCurrentUser;
    // The server prepares this connection's lines of the slip for the two out-patient slips.
    c.proc("RADIOLOGY..spRadio_GenerateChargeSlip", {RefNum, user.EmployeeCode});
    // Date and host code come from the server through the same connection that prepared the slip's
    // lines, so both belong to that connection.
    const db::Recordset now = c.query("SELECT getdate() AS serverdate, Host_ID() AS HostCode");
    const QString serverDate = vb::Format(now.value(0, "serverdate").toDateTime(), "mm/dd/yyyy");
    const QString hostCode = vb::Trim(now.text(0, "HostCode"));
    // Decides three things together: the remark sent, whether the employee's ID or code ends the
    // list, and which of the two reports is opened.
    const bool company = modCDF::With_CDFCompany(vb::Trim(txtIdNum->text()));
    // The values form an ordered list and the employee is appended last, so a change in order has
    // to be matched in both reports. The age is padded to three digits: 7 becomes "007".
    QList<QVariant> values = SlipValues(RefNum, company ? PrevRemarks : QString(), serverDate,
                                        vb::Format(modHeartStart::Compute_Age(txtBdate->text()), "000"), hostCode);
    values << (company ? user.EmployeeID : user.EmployeeCode);
    const QString folder = settings::current().programFolder;
    modHeartStart::Open_Report(folder + (company ? "/ChargeSlipNewDiscount_New.RPT" : "/ChargeSlip_withPDAF.RPT"), values);
    modHeartStart::Show_Report(false, "", false, true);
    // Has to be set before Unload starts closing the window.
    CloseWithoutAsking = true;
    Unload();
}
