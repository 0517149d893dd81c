// Clinical_area, what a request entry save writes: the charge slip and request counters, one
// request master row per charged line, the nurse rows of the section's exams and the billing rows.
#include <QDateTime>

#include "hospitaldb/charging_values.h"
#include "hospitaldb/nurse_rows.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/names.h"
#include "platform/db/procedures.h"

namespace hospitaldb::tables {

using db::schema::Index;
using db::schema::Table;
using db::schema::Type;
using vb::Currency;

namespace {

constexpr int kVersion = 6;

const QString kChargeSlip = "ChargeSlip";
const QString kRequestNum = "RequestNum";

// Null for a blank value, else its text.
QVariant textOrNull(const QVariant& v) { return blank(v) ? nullText() : QVariant(v.toString()); }

QVariant moneyOrNull(const QString& proc, const QVariant& v)
{
    return blank(v) ? nullText() : QVariant(money(proc, v).toText());
}

double quantity(const QString& proc, const QVariant& v)
{
    bool ok = false;
    const double q = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw db::Error(proc, "a quantity is not a number");
    return q;
}

// The counter row, made on first use. INSERT … ON CONFLICT DO NOTHING: two workstations making it
// at once both go on with the one row.
void ensureCounter(db::Connection& c, const QString& name)
{
    c.Execute("INSERT INTO Clinical_area..tbQuarnCounter (CounterName, n) VALUES (?, 1) ON CONFLICT (CounterName) DO NOTHING", {name});
}

// The get: takes the counter row's lock until the caller's transaction ends, and reads it.
db::Recordset getCounter(db::Connection& c, const QString& name, const QString& column)
{
    const QString sql = "UPDATE Clinical_area..tbQuarnCounter SET n = n WHERE CounterName = ? RETURNING n AS " + column;
    db::Recordset rs = c.query(sql, {name});
    if (rs.RecordCount() == 0) {
        ensureCounter(c, name);
        rs = c.query(sql, {name});
    }
    return db::Recordset({column}, {{rs.toInt(0, column)}});
}

void incrementCounter(db::Connection& c, const QString& name)
{
    const QString sql = "UPDATE Clinical_area..tbQuarnCounter SET n = n + 1 WHERE CounterName = ?";
    if (c.Execute(sql, {name}) == 0) {
        ensureCounter(c, name);
        c.Execute(sql, {name});
    }
}

const QString kAddRequest = "Clinical_area..sp_Quarnaddrequest";

// Hospital number, admission or registration, request number, item, amount, requesting doctor,
// patient type, charge slip, user, nurse request number, exam form value, quantity, reader-fee
// flag, reader, reader's fee, discount type, net amount, department. The row waits for its result
// ("X"); its form type is that of the line's own item, so the pending list opens the right form.
db::Recordset addRequest(db::Connection& c, const db::Params& p)
{
    requireValues(kAddRequest, p, 18);
    const QString item = trimmed(p[3]);
    const QString dept = trimmed(p[17]);
    c.Execute("INSERT INTO Clinical_area..tbQuarnMaster (requestnum, HospNum, idnum, ItemID, Amount, DoctorID, PatientType, Refnum, "
              "UserID, NurseRequestNum, FormType, Quantity, readerfee, ReaderID, DoctorsFee, DiscountType, NetAmount, RevenueID, "
              "requeststatus, TransDate) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "(SELECT FormType FROM Build_File..tbCoOtherRevenue WHERE OtherRevenueid = ? AND othersectionid = ?), "
              "?, ?, ?, ?, ?, ?, ?, ?, getdate())",
              {trimmed(p[2]), trimmed(p[0]), trimmed(p[1]), item, money(kAddRequest, p[4]).toText(), trimmed(p[5]), trimmed(p[6]),
               trimmed(p[7]), p[8].toString(), textOrNull(p[9]), item, dept, quantity(kAddRequest, p[11]), p[12].toString(),
               textOrNull(p[13]), blank(p[14]) ? QString("0") : money(kAddRequest, p[14]).toText(), textOrNull(p[15]),
               moneyOrNull(kAddRequest, p[16]), dept, "X"});
    return db::Recordset();
}

// Result entry and cancellation pass "HS" where request entry passes "QN": both mean this section.
QString sectionOf(const QVariant& code)
{
    const QString s = trimmed(code).toUpper();
    return s == "HS" ? QString("QN") : s;
}

// Mode "0" (request entry): the row still waiting for the section. Mode "1" (result entry,
// cancellation): the row a charge slip has taken over.
QString modeCondition(const QString& proc, const QVariant& mode, db::Params& values)
{
    const QString m = trimmed(mode);
    if (m == "0")
        return nurseRowPending();
    if (m == "1") {
        values << "X";
        return "RecordStatus = ?";
    }
    throw db::Error(proc, "the mode is \"0\" or \"1\"");
}

// The matching nurse row, locked until the caller's transaction ends: two workstations never both
// take one ward request over. The key columns come back so the caller can update that row. The
// rows are written trimmed and their section upper-cased, so the typed values, trimmed here, are
// compared with the bare columns: the table's key (request, section, item) finds the row inside
// the save, however many rows the file holds.
db::Recordset checkNurseRow(db::Connection& c, const QString& proc, const QString& table, const QVariant& mode, const QVariant& patientType,
                            const QVariant& section, const QVariant& item, const QVariant& idNum, const QVariant& requestNum)
{
    db::Params values{trimmed(requestNum), sectionOf(section), trimmed(item), trimmed(idNum), trimmed(patientType)};
    const QString cond = modeCondition(proc, mode, values);
    return c.query("UPDATE " + table + " SET RecordStatus = RecordStatus "
                   "WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ? AND IdNum = ? AND PatientType = ? AND " + cond +
                   " RETURNING RequestNum, RevenueID, ItemID, IdNum, HospNum, PatientType, Description, Quantity, referencenum, "
                   "RecordStatus",
                   values);
}

const QString kCheckComm = "Clinical_area..sp_QuarnCheckNurseCommunicationFile";
const QString kCheckLog = "Clinical_area..sp_QuarnCheckNurseLogBook";
const QString kAddNurseLog = "Clinical_area..sp_Quarnaddnurselogbook";
const QString kAddBill = "Clinical_area..sp_addbillQuarn";
const QString kCommSearch = "Clinical_area..sp_QuarnCommSearchExam_ByRequestNum";

// Mode, patient type, section, item, admission or registration, nurse request number.
db::Recordset checkNurseCommunication(db::Connection& c, const db::Params& p)
{
    requireValues(kCheckComm, p, 6);
    return checkNurseRow(c, kCheckComm, "Clinical_area..tbQuarnNurseCommunication", p[0], p[1], p[2], p[3], p[4], p[5]);
}

// Mode, patient type, admission or registration, section, item, nurse request number.
db::Recordset checkNurseLogBook(db::Connection& c, const db::Params& p)
{
    requireValues(kCheckLog, p, 6);
    return checkNurseRow(c, kCheckLog, "Clinical_area..tbQuarnNurseLogBook", p[0], p[1], p[3], p[4], p[2], p[5]);
}

// Hospital number, admission or registration, item, description, amount, user, user, charge slip,
// section, patient type, request number, quantity. A section exam charged directly: its log book
// row is taken over by its own charge slip at once.
db::Recordset addNurseLogBook(db::Connection& c, const db::Params& p)
{
    requireValues(kAddNurseLog, p, 12);
    c.Execute("INSERT INTO Clinical_area..tbQuarnNurseLogBook (RequestNum, IdNum, HospNum, PatientType, RevenueID, ItemID, Description, "
              "Amount, Quantity, RequestBy, RequestDate, referencenum, RecordStatus, processby, processdate) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate(), ?, ?, ?, getdate())",
              {trimmed(p[10]), trimmed(p[1]), trimmed(p[0]), trimmed(p[9]), trimmed(p[8]).toUpper(), trimmed(p[2]), trimmed(p[3]),
               money(kAddNurseLog, p[4]).toText(), quantity(kAddNurseLog, p[11]), p[5].toString(), trimmed(p[7]), "X", p[6].toString()});
    return db::Recordset();
}

// "03/07/2007 02:05:09 PM", the server's time as the save read it.
QDateTime billingDate(const QVariant& v)
{
    const QDateTime d = QDateTime::fromString(v.toString().trimmed(), "MM/dd/yyyy hh:mm:ss AP");
    if (!d.isValid())
        throw db::Error(kAddBill, "the billing date is not \"mm/dd/yyyy hh:mm:ss AMPM\"");
    return d;
}

// Patient type, admission or registration, billing date, charge slip, item, amount, revenue,
// user, quantity, section (doctors' lines), DrCr; an out-patient line may add the discount type
// and the net amount. An in-patient's row takes the hospital number of the admission.
db::Recordset addBill(db::Connection& c, const db::Params& p)
{
    if (p.size() < 11 || p.size() > 13)
        throw db::Error(kAddBill, "takes 11 to 13 values");
    const QVariant discount = p.size() > 11 ? textOrNull(p[11]) : nullText();
    const QVariant net = p.size() > 12 ? moneyOrNull(kAddBill, p[12]) : nullText();
    // An in-patient's row carries the hospital number of its admission.
    QVariant hospNum = nullText();
    if (trimmed(p[0]) == "I") {
        const db::Recordset adm = c.query("SELECT HospNum FROM Patient_Data..tbpatient WHERE IdNum = ?", {trimmed(p[1])});
        if (adm.RecordCount() > 0)
            hospNum = adm.value(0, "HospNum");
    }
    c.Execute("INSERT INTO Billing..tbBillDetail (PatientType, IdNum, HospNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, "
              "Quantity, OtherSectionID, DrCr, DiscountType, NetAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {trimmed(p[0]), trimmed(p[1]), hospNum, billingDate(p[2]), trimmed(p[3]), trimmed(p[4]), money(kAddBill, p[5]).toText(),
               trimmed(p[6]), p[7].toString(), quantity(kAddBill, p[8]), textOrNull(p[9]), trimmed(p[10]), discount, net});
    return db::Recordset();
}

// Nurse request number. The exams of the ward request still waiting for the section, with the
// amount the ward's log book row gives each (Null without one).
db::Recordset commSearchExam(db::Connection& c, const db::Params& p)
{
    requireValues(kCommSearch, p, 1);
    const db::Params values{trimmed(p[0])};
    return c.query("SELECT n.ItemID AS ItemID, n.Description AS Exam, n.Quantity AS Quantity, n.RevenueID AS RevenueID, "
                   "n.RequestNum AS RequestNum, l.Amount AS Amount FROM Clinical_area..tbQuarnNurseCommunication n "
                   "LEFT JOIN Clinical_area..tbQuarnNurseLogBook l ON l.RequestNum = n.RequestNum AND l.RevenueID = n.RevenueID "
                   "AND l.ItemID = n.ItemID "
                   "WHERE n.RequestNum = ? AND " + nurseRowPending("n.") + " ORDER BY n.RevenueID, n.ItemID",
                   values);
}

void counterProcedure(const QString& name, const QString& counter, const QString& column)
{
    db::registerProcedure(name, [name, counter, column](db::Connection& c, const db::Params& p) {
        requireValues(name, p, 0);
        return column.isEmpty() ? (incrementCounter(c, counter), db::Recordset()) : getCounter(c, counter, column);
    });
}

}  // namespace

void addChargingStatements(db::schema::Schema& s)
{
    // The section's counters by name: "ChargeSlip" and "RequestNum"; n is the next number.
    s.add(Table{"Clinical_area",
                "tbQuarnCounter",
                {{"CounterName", Type::Text, kVersion, true}, {"n", Type::BigInt, kVersion, true, "1"}},
                {"CounterName"},
                {},
                kVersion});

    // The ward's log of what it asked of the section, and the section's own directly charged
    // exams. A charge slip takes a row over (referencenum, RecordStatus "X", processby and
    // processdate); the first result sets "W" with its ResultDate and resultby, a revoke "R".
    s.add(Table{"Clinical_area",
                "tbQuarnNurseLogBook",
                {{"RequestNum", Type::Text, kVersion, true},
                 {"IdNum", Type::Text, kVersion},
                 {"HospNum", Type::Text, kVersion},
                 {"PatientType", Type::Text, kVersion},
                 {"RevenueID", Type::Text, kVersion, true},
                 {"ItemID", Type::Text, kVersion, true},
                 {"Description", Type::Text, kVersion},
                 {"Amount", Type::Money, kVersion},
                 {"Quantity", Type::Real, kVersion},
                 {"RequestBy", Type::Text, kVersion},
                 {"RequestDate", Type::Timestamp, kVersion},
                 {"referencenum", Type::Text, kVersion},
                 {"RecordStatus", Type::Text, kVersion},
                 {"processby", Type::Text, kVersion},
                 {"processdate", Type::Timestamp, kVersion},
                 // The first result's date and the user who entered it.
                 {"ResultDate", Type::Timestamp, 12},
                 {"resultby", Type::Text, 12}},
                {"RequestNum", "RevenueID", "ItemID"},
                {Index{"ix_tbQuarnNurseLogBook_IdNum", {"IdNum"}, false, kVersion}},
                kVersion});
}

void registerChargingStatementProcedures()
{
    counterProcedure("Clinical_area..sp_Quarngetrefnum", kChargeSlip, "ChargeSlip");
    counterProcedure("Clinical_area..sp_Quarnincrefnum", kChargeSlip, {});
    counterProcedure("Clinical_area..sp_Quarngetrequestnum", kRequestNum, "RequestNum");
    counterProcedure("Clinical_area..sp_Quarnincrequestnum", kRequestNum, {});
    db::registerProcedure(kAddRequest, addRequest);
    db::registerProcedure(kCheckComm, checkNurseCommunication);
    db::registerProcedure(kCheckLog, checkNurseLogBook);
    db::registerProcedure(kAddNurseLog, addNurseLogBook);
    db::registerProcedure(kAddBill, addBill);
    db::registerProcedure(kCommSearch, commSearchExam);

    // One request master and one set of nurse checks: the cardiology names are the section's.
    db::registerAlias("Cardio..tbHrtMaster", "Clinical_area..tbQuarnMaster");
    db::registerAlias("Cardio..sp_checknursecommunicationfile", kCheckComm);
    db::registerAlias("Cardio..sp_checknurselogbook", kCheckLog);
}

}  // namespace hospitaldb::tables
