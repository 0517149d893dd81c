/*
 * Shows one charged request in read-only boxes and undoes its charge on demand. LoadRequest turns
 * PatHospNum, PatIdNum and PatRequestNum, which must be set before Show, into the boxes and the
 * m_exam snapshot. cmdRevoke_Click runs Revoke, which marks the request inside a transaction and
 * hands bill, stock, fund and discount to Reverse before it commits. Both work from m_exam and
 * from the txtIdNum and txtHospNum boxes, so what was read at loading decides what is reversed.
 */
#include "assessment/frmCancel.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "charging/clsPDAF.h"
#include "common/clsFunction.h"
#include "common/shared_routines.h"
#include "components/dorvane/clsPatient.h"
#include "components/quiltor/clsPatientSearch.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "patients/list_windows.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/ui/connect.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "platform/ui/look.h"

namespace {

const QString kRevoked = "Data Successfully Revoked.";
const QString kNotRevoked = "Data Not Successfully Revoked.";
const QString kNoData = "No data found.";
const QString kClosed = "Patient`s account has already been closed.\n"
                        "If you have charges to adjust, pls. notify the billing for further instructions.";

// A dark blue frame caption (or the highlight colour of the discount frame).
QGroupBox* frame(const QString& caption, QWidget* parent, const QColor& colour)
{
    auto* g = new QGroupBox(caption, parent);
    QPalette p = g->palette();
    p.setColor(QPalette::WindowText, colour);
    g->setPalette(p);
    return g;
}

// A label and its locked box on one row of a frame's grid.
QLineEdit* box(QGridLayout* grid, int row, int col, const QString& label, const char* name, int maxLength = 0)
{
    // Null for the exam grid, which joins its frame only after its boxes are made; addLayout then
    // gives the label and the box their parent.
    QWidget* parent = grid->parentWidget();
    auto* l = new QLabel(label, parent);
    // A group box passes its palette on to its children, so without this the label would take the
    // caption's colour.
    QPalette black = l->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(black);
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    // The limit also cuts text set from code. Revoke and Reverse read the admission and hospital
    // numbers back from their boxes, so those limits must never be shorter than the numbers
    // themselves.
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    // Each logical column takes two grid columns: col 1 puts its label in grid column 2 and its
    // box in 3. Stretches set on the grid must therefore name the odd columns to widen the boxes.
    grid->addWidget(l, row, col * 2);
    grid->addWidget(t, row, col * 2 + 1);
    return t;
}

// Empty when no user is set in the session; Revoke passes the result on as it is.
QString userCode()
{
    const auto& u = modHeartStart::state().gCurrentUser;
    return u ? u->EmployeeCode : QString();
}

}  // namespace

frmCancel::frmCancel()
{
    setCaption("Request Cancellation");
    // The form object outlives its widgets, so the pointers are cleared on unload to keep them
    // from dangling. A box added to the window belongs in this list and in the one LoadRequest
    // clears.
    connect(this, &ui::Form::unloaded, this, [this] {
        for (QLineEdit** t : {&txtLname, &txtFname, &txtMname, &txtHospNum, &txtIdNum, &txtAdmDate, &txtRoom, &txtRequestNum, &txtTransDate,
                              &txtCslip, &txtDesc, &txtQuantity, &txtPrice, &txtDiscountType, &txtDiscount, &txtNetAmount})
            *t = nullptr;
        cmdRevoke = cmCancel = nullptr;
    });
}

// Defined here because the header only forward-declares clsPDAF, and unique_ptr needs the complete
// type to delete it.
frmCancel::~frmCancel() = default;

void frmCancel::buildUi(QWidget* w)
{
    // The designed width; the height is what the frames need, at least the designed 3255.
    w->setMinimumWidth(ui::twips(10305));
    w->setMinimumHeight(ui::twips(3255));
    QFont arial = ui::programFont(8.25);
    w->setFont(arial);
    const QColor navy(0, 0, 128);

    QGroupBox* name = frame("Patient's Name", w, navy);
    auto* nameGrid = new QGridLayout(name);
    txtLname = box(nameGrid, 0, 0, "Family Name ", "txtLname", 30);
    txtFname = box(nameGrid, 1, 0, "Given Name  ", "txtFname", 30);
    txtMname = box(nameGrid, 2, 0, "Middle Name ", "txtMname", 30);

    QGroupBox* hospital = frame("Hospital Information", w, navy);
    auto* hospGrid = new QGridLayout(hospital);
    txtHospNum = box(hospGrid, 0, 0, "Hospital No.", "txtHospNum", 15);
    txtIdNum = box(hospGrid, 1, 0, "Admission No.", "txtIdNum", 20);
    txtAdmDate = box(hospGrid, 2, 0, "Admission Date", "txtAdmDate", 15);
    txtRoom = box(hospGrid, 0, 1, "Room No.", "txtRoom");
    txtRequestNum = box(hospGrid, 1, 1, "Transaction No.", "txtRequestNum");
    txtTransDate = box(hospGrid, 2, 1, "Transaction Date", "txtTransDate");
    hospGrid->setColumnStretch(1, 2);
    hospGrid->setColumnStretch(3, 3);

    QGroupBox* exam = frame("Requested Exam", w, navy);
    auto* examLayout = new QVBoxLayout(exam);
    auto* examGrid = new QGridLayout;
    txtCslip = box(examGrid, 0, 0, "Charge Slip No.", "txtCslip");
    txtDesc = box(examGrid, 0, 1, "Exam Name", "txtDesc");
    txtQuantity = box(examGrid, 0, 2, "Quantity", "txtQuantity");
    txtPrice = box(examGrid, 0, 3, "Price", "txtPrice");
    // Each box wide enough for what it shows: a date, a date with its time, an exam name of thirty
    // capitals; a longer name shows whole in the box's tooltip.
    const QFontMetrics fm(arial);
    txtAdmDate->setMinimumWidth(fm.horizontalAdvance("00/00/0000") + 14);
    txtTransDate->setMinimumWidth(fm.horizontalAdvance("00/00/0000 00:00:00 PM") + 14);
    // The sample is 27 characters, scaled to thirty: a sample 270 pixels wide gives 270 * 30 / 27
    // = 300, plus 14 for the box's edges. Multiplying first keeps the integer division from losing
    // the fraction.
    txtDesc->setMinimumWidth(fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZ ") * 30 / 27 + 14);
    connect(txtDesc, &QLineEdit::textChanged, txtDesc, &QLineEdit::setToolTip);
    examLayout->addLayout(examGrid);
    QGroupBox* discount = frame("Discount (For Out Patient Only)", exam, w->palette().color(QPalette::Highlight));
    auto* discGrid = new QGridLayout(discount);
    txtDiscountType = box(discGrid, 0, 0, "Discount Type", "txtDiscountType", 30);
    txtDiscount = box(discGrid, 0, 1, "Discount", "txtDiscount");
    txtNetAmount = box(discGrid, 0, 2, "Net Amount", "txtNetAmount");
    discount->setMinimumHeight(ui::twips(615));
    examLayout->addWidget(discount);

    cmdRevoke = new QPushButton("&Revoke", w);
    cmdRevoke->setObjectName("cmdRevoke");
    cmCancel = new QPushButton("&Cancel", w);
    cmCancel->setObjectName("cmCancel");
    QFont sans = ui::programFont(8.25);
    for (QPushButton* b : {cmdRevoke, cmCancel}) {
        b->setFont(sans);
        b->setFixedSize(ui::twips(1275), ui::twips(375));
    }

    auto* top = new QHBoxLayout;
    // The two stretch factors count only against each other: 4515 to 5715 gives the name frame
    // about 44 percent of the row.
    top->addWidget(name, 4515);
    top->addWidget(hospital, 5715);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(cmCancel);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, ui::twips(30), ui::twips(45));
    layout->setSpacing(ui::twips(45));
    layout->addLayout(top);
    layout->addWidget(exam);
    layout->addLayout(buttons);
    layout->addStretch(1);

    ui::on(cmdRevoke, &QPushButton::clicked, this, &frmCancel::cmdRevoke_Click);
    ui::on(cmCancel, &QPushButton::clicked, this, &frmCancel::cmCancel_Click);
    patients::placeAtTopLeft(w);
}

// A window already open is reloaded here, as Form_Load will not run again for it. One not yet
// loaded has null boxes, so its loading is left to Form_Load.
void frmCancel::Show()
{
    if (isLoaded())
        LoadRequest();
    ui::Form::Show();
}

void frmCancel::Form_Load()
{
    LoadRequest();
}

// Starts from an empty m_exam and empty boxes, because each lookup below fills only what it finds.
// The patient and the charged line are read independently: a missing patient does not stop the
// exam from loading, and the exam alone decides whether Revoke is enabled.
void frmCancel::LoadRequest()
{
    auto& st = modHeartStart::state();
    db::Connection& c = modHeartStart::gConnection();
    m_exam = Exam{};
    for (QLineEdit* t : {txtLname, txtFname, txtMname, txtHospNum, txtIdNum, txtAdmDate, txtRoom, txtRequestNum, txtTransDate, txtCslip,
                         txtDesc, txtQuantity, txtPrice, txtDiscountType, txtDiscount, txtNetAmount})
        t->clear();

    Dorvane::clsPatientMaster* patient = st.gPatientMaster;
    if (patient && patient->LoadPatient(PatHospNum)) {
        txtLname->setText(patient->LastName);
        txtMname->setText(patient->MiddleName);
        txtFname->setText(patient->FirstName);
        txtHospNum->setText(PatHospNum);
        txtIdNum->setText(PatIdNum);
        // An open admission wins over an out-patient registration with the same number, the same
        // test Revoke uses to tell the two apart. When neither is found, the date and room stay
        // blank.
        if (st.gAdmission && st.gAdmission->OpenAdmission(PatIdNum)) {
            txtAdmDate->setText(vb::Format(st.gAdmission->AdmissionDate, "MM/dd/yyyy"));
            txtRoom->setText(st.gAdmission->Room.RoomID);
        } else {
            const db::Recordset rs = c.query("SELECT * FROM Patient_Data..tboutpatient WHERE idnum = ?", {PatIdNum});
            if (rs.RecordCount() > 0) {
                const QDateTime adm = rs.toDateTime(0, "AdmDate");
                txtAdmDate->setText(adm.isValid() ? vb::Format(adm, "MM/dd/yyyy") : QString());
                txtRoom->setText("OPD");
            }
        }
    } else {
        // A walk-in cash patient: not in the patient master.
        const db::Recordset rs = c.proc("Clinical_area..sp_Quarnsearchcashpatient", {PatHospNum});
        if (rs.RecordCount() > 0) {
            txtHospNum->setText(PatHospNum);
            txtLname->setText(rs.text(0, "LastName"));
            txtFname->setText(rs.text(0, "FirstName"));
            txtMname->setText(rs.text(0, "MiddleName"));
            txtIdNum->setText(PatIdNum);
            txtRoom->setText("OPD");
            // The day of viewing is shown for a cash patient; no admission date is read from the
            // row.
            txtAdmDate->setText(vb::Format(QDate::currentDate(), "MM/dd/yyyy"));
        }
    }

    const db::Recordset ex = c.proc("CLINICAL_AREA..spQuarn_GetExam", {vb::Trim(PatRequestNum)});
    if (ex.RecordCount() > 0) {
        m_exam.found = true;
        // Kept from the property rather than read back from the box, so Revoke acts on the request
        // that was really loaded.
        m_exam.requestNum = PatRequestNum;
        txtRequestNum->setText(PatRequestNum);
        const QDateTime trans = ex.toDateTime(0, "TransDate");
        txtTransDate->setText(trans.isValid() ? vb::Format(trans, "MM/dd/yyyy hh:mm:ss AMPM") : QString());
        m_exam.refNum = ex.text(0, "RefNum");
        txtCslip->setText(m_exam.refNum);
        m_exam.code = ex.text(0, "Code");
        txtDesc->setText(ex.text(0, "Examination"));
        m_exam.amount = ex.toCurrency(0, "Amount");
        txtPrice->setText(vb::Format(m_exam.amount, "###,###.00"));
        m_exam.nurseRequestNum = ex.text(0, "NurseRequestNum");
        m_exam.quantity = ex.text(0, "Quantity");
        txtQuantity->setText(m_exam.quantity);
        m_exam.discountType = vb::Trim(ex.text(0, "DiscountType"));
        // Without a discount type the net amount keeps the zero of a fresh Exam and the three
        // discount boxes stay blank. With one, an amount of 500.00 and a net of 400.00 show a
        // discount of 100.
        if (!m_exam.discountType.isEmpty()) {
            m_exam.netAmount = ex.toCurrency(0, "NetAmount");
            txtDiscountType->setText(m_exam.discountType + " - " + modHeartStart::gFunction().GetDiscountDescription(m_exam.discountType));
            txtNetAmount->setText(vb::Format(m_exam.netAmount, "###,###.00"));
            txtDiscount->setText((m_exam.amount - m_exam.netAmount).toText());
        }
        // Marks the line itself as a doctor's. It makes Revoke skip the nurse rows and Reverse use
        // revenue "MD" with letter "P" in place of "QN" with "D".
        m_exam.readerFee = ex.text(0, "readerfee") == "1";
        m_exam.reader = vb::Trim(ex.text(0, "ReaderID"));
        m_exam.readerFeeAmount = ex.toCurrency(0, "DoctorsFee");
        m_exam.location = vb::Trim(ex.text(0, "LocationID"));
        m_exam.invCode = vb::Trim(ex.text(0, "invcode"));
    }
    // Nothing to undo without the charged line.
    cmdRevoke->setEnabled(m_exam.found);
}

void frmCancel::cmdRevoke_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Outcome outcome = Outcome::Failed;
    // An exception inside the transaction destroys the guard before its commit, so the work is
    // rolled back and the user gets the failure message.
    try {
        outcome = Revoke();
    } catch (const std::exception&) {
        outcome = Outcome::Failed;
    }
    // Restored before any message box, which would otherwise wait for an answer under the
    // hourglass.
    QApplication::restoreOverrideCursor();
    // Told after the commit or the rollback.
    switch (outcome) {
    case Outcome::Revoked:
        MsgBox(kRevoked, vbOKOnly, "Message");
        break;
    case Outcome::Closed:
        MsgBox(kClosed, vbOKOnly, "Message");
        break;
    case Outcome::NoData:
        MsgBox(kNoData, vbOKOnly, "Message");
        break;
    case Outcome::Failed:
        MsgBox(kNotRevoked, vbOKOnly, "Message");
        return;  // the window stays open
    }
    CloseWindow();
}

// The order matters: the closed account is refused before a transaction exists, the request row is
// claimed first inside it, and the money follows only when that claim succeeded. Every early
// return after the guard leaves nothing changed.
frmCancel::Outcome frmCancel::Revoke()
{
    auto& st = modHeartStart::state();
    db::Connection& c = modHeartStart::gConnection();
    const QString idNum = vb::Trim(txtIdNum->text());
    // The branch decides the patient type, not the Room box.
    const bool inPatient = st.gAdmission && st.gAdmission->OpenAdmission(idNum);
    if (inPatient && !st.gAdmission->accountOpen())
        return Outcome::Closed;

    const QString user = userCode();
    db::TransactionGuard tx(c);
    // One conditional update: a request revoked or resulted meanwhile changes no row.
    const db::Recordset master = c.proc("Clinical_area..spQuarn_RevokeRequest", {vb::Trim(m_exam.requestNum), user});
    if (master.RecordCount() == 0)
        return Outcome::NoData;  // the guard rolls back
    // Taken from the row just revoked, not from the screen; it chooses the branch in Reverse.
    const QString department = vb::Trim(master.text(0, "RevenueID"));
    // The billing reversals carry the time stamped on the request, so the two agree whatever this
    // machine's clock says.
    const QString revokeDate = vb::Format(master.toDateTime(0, "RevokedDate"), "mm/dd/yyyy hh:mm:ss AMPM");

    const QString section = m_exam.readerFee ? "MD" : "QN";
    if (inPatient && section == "QN") {
        const QString item = vb::Trim(m_exam.code);
        // The lookup finds the nurse row and the update then addresses it by the keys it returned.
        // Finding none is no error; the revoke goes on.
        const db::Recordset comm =
            c.proc("Clinical_area..sp_QuarnCheckNurseCommunicationFile", {"1", "I", "HS", item, idNum, m_exam.nurseRequestNum});
        if (comm.RecordCount() > 0)
            c.Execute("UPDATE Clinical_area..tbQuarnNurseCommunication SET RecordStatus = ? WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                      {"R", comm.value(0, "RequestNum"), comm.value(0, "RevenueID"), comm.value(0, "ItemID")});
        // The argument order differs from the call above: here the admission number comes before
        // "HS" and the item, there after them.
        const db::Recordset log = c.proc("Clinical_area..sp_QuarnCheckNurseLogBook", {"1", "I", idNum, "HS", item, m_exam.nurseRequestNum});
        if (log.RecordCount() > 0)
            c.Execute("UPDATE Clinical_area..tbQuarnNurseLogBook SET RecordStatus = ? WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                      {"R", log.value(0, "RequestNum"), log.value(0, "RevenueID"), log.value(0, "ItemID")});
    }

    // Paid on an official receipt, or a "T" registration: the statuses only.
    const bool receipt = master.text(0, "Receipt") == "1";
    // An in-patient is reversed whatever the number looks like; the "T" test counts only without
    // an open admission, and only for a capital T.
    if (!receipt && (inPatient || !idNum.startsWith('T')))
        Reverse(c, inPatient, department, revokeDate, user);
    // Last, so a failure while reversing also takes back the status changes.
    tx.commit();
    return Outcome::Revoked;
}

// Runs inside Revoke's transaction and posts the charge again with opposite sign. The department
// picks one of four ways: section exam, doctor's line, stock item with a store, or plain bill row;
// a discount is handled after them. Callers of bill and fund pass the amounts as charged, and the
// helpers negate them: 250.00 is posted as -250.00.
void frmCancel::Reverse(db::Connection& c, bool inPatient, const QString& department, const QString& revokeDate, const QString& user)
{
    const QString type = inPatient ? "I" : "O";
    const QString idNum = vb::Trim(txtIdNum->text());
    const QString hospNum = vb::Trim(txtHospNum->text());
    const QString slip = vb::Trim(m_exam.refNum);
    const QString item = vb::Trim(m_exam.code);
    const QString quantity = m_exam.quantity;
    const QString letter = m_exam.readerFee ? "P" : "D";
    const QString billRevenue = m_exam.readerFee ? "MD" : "QN";
    // An out-patient's line carries its discount code and net; an in-patient's never does.
    const QString discountCode = inPatient || m_exam.discountType.size() < 2 ? QString() : m_exam.discountType.left(2);
    const vb::Currency net = discountCode.isEmpty() ? vb::Currency() : m_exam.netAmount;

    // As the charge posted each row: an out-patient's exam with its discount code and net, its
    // reader's row with the code alone, any other row with neither.
    enum Extra { None, Code, CodeAndNet };
    // The optional values are positional, so the net can never be sent without the code before it.
    // An in-patient row has 11 parameters, an out-patient's exam 13 and his reader's row 12;
    // without a discount the code goes as empty text and the net as zero.
    auto bill = [&](const QString& code, vb::Currency amount, const QString& revenue, const QString& otherSection, Extra extra) {
        db::Params v{type, idNum, revokeDate, slip, code, (-amount).toText(), revenue, user, quantity, otherSection, letter};
        if (!inPatient && extra != None)
            v << discountCode;
        if (!inPatient && extra == CodeAndNet)
            v << (-net).toText();
        c.proc("Clinical_area..sp_addbillQuarn", v);
    };
    if (!m_fund)
        m_fund = std::make_unique<clsPDAF>();
    // Each payment is looked up under the revenue code it was drawn under.
    auto fund = [&](const QString& dept, const QString& drCr, vb::Currency amount, const QString& code, const QString& revenue) {
        // The object is kept between calls, so each property used here is set again every time and
        // With_SavedPayment comes last. One left out would carry the previous row's value.
        clsPDAF& f = *m_fund;
        f.DeptID = dept;
        f.DrCr = drCr;
        f.HospNum = hospNum;
        f.IdNum = idNum;
        f.ItemAmount = -amount;
        f.ItemID = code;
        f.RefNum = slip;
        f.RevenueID = revenue;
        f.UserID = user;
        f.With_SavedPayment();
    };

    if (department == "QN") {
        // billRevenue is not always "QN": a line that is itself a reader's fee goes back under
        // "MD".
        bill(item, m_exam.amount, billRevenue, QString(), CodeAndNet);
        fund(billRevenue, "C", m_exam.amount, item, billRevenue);
        // The section exam's reader's fee went to the bill as a doctor's row of its own.
        if (!m_exam.reader.isEmpty()) {
            // The reader's ID takes the item's place: an exam of 500.00 with a fee of 200.00 gives
            // two rows, -500.00 and -200.00, each with its own fund call.
            bill(m_exam.reader, m_exam.readerFeeAmount, "MD", "QN", Code);
            fund("MD", "C", m_exam.readerFeeAmount, m_exam.reader, "MD");
        }
    } else if (department == "MD") {
        bill(item, m_exam.amount, "MD", "QN", None);
        // Doctor's lines of this department use "P" where the other fund calls use "C".
        fund("MD", "P", m_exam.amount, item, "MD");
    } else if (!m_exam.location.isEmpty()) {
        // Back to the store the charge took it from.
        modHeartStart::Save_StockCard(m_exam.invCode, hospNum, idNum, item, slip, vb::Val(quantity), -m_exam.amount, QString(),
                                      m_exam.location, QString(), QString(), 0);
        // No bill row is posted on this branch; the stock card takes the negative amount. The fund
        // call keeps "QN" as department but the item's own revenue code, whereas in the two
        // branches above both are the same.
        fund("QN", "C", m_exam.amount, item, department);
    } else {
        bill(item, m_exam.amount, billRevenue, QString(), None);
        fund("QN", "C", m_exam.amount, item, department);
    }
    // A doctor's line carries no discount of its own (its net 0 stands for none): nothing to reverse.
    const vb::Currency discount = department == "MD" || m_exam.readerFee ? vb::Currency() : m_exam.amount - m_exam.netAmount;
    // The code must be tested as well: without a discount type the net is zero, so a 500.00 line
    // would look like a discount of 500.00. With a code and a net of 400.00, -100.00 is posted.
    if (!discountCode.isEmpty() && discount != vb::Currency())
        modHeartStart::gFunction().AddBill_Discounts(idNum, hospNum, discountCode, "QN", m_exam.refNum, -discount, user);
}

void frmCancel::cmCancel_Click()
{
    CloseWindow();
}

// Shared by Cancel and by every revoke outcome except a failure, which keeps the window and the
// cancellation mode as they were.
void frmCancel::CloseWindow()
{
    modHeartStart::state().gCancelMode = false;
    Unload();
}
