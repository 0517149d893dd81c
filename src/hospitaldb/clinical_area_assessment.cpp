// Billing and Clinical_area: the cash assessments. The counter row gives the assessment numbers
// and the lines' request numbers; each saved line is one row with its state: open (no state),
// paid ("PAID", or the official receipt that paid it) or revoked ("REVOKED"). The cashier's side
// marks a line paid, line by line; the assessment list lists, revokes and reprints. What the list
// and the reprint say of an assessment is what its first slip said: its lines and its readers'
// fees.
#include <QDateTime>
#include <map>

#include "hospitaldb/charging_values.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/text.h"
#include "platform/vb/vb.h"

namespace hospitaldb::tables {

using db::schema::Column;
using db::schema::Index;
using db::schema::Table;
using db::schema::Type;
using vb::Currency;

namespace {

constexpr int kVersion = 21;

const QString kAdd = "Clinical_area..spQuarn_AddCashAsses";
const QString kList = "Clinical_area..sp_QuarnAssessment";
const QString kByName = "Clinical_area..sp_QuarnAssessmentByName";
const QString kRevoke = "Clinical_area..sp_QuarnAssessmentByAssessNum";
const QString kDetails = "Clinical_area..Get_QuarnAssessmentDetails";

const QStringList kListColumns{"Patient Name", "Hosp. No.", "Assessment Date", "Assessment No.", "Amount", "Status"};

// The state the list shows: the receipt that paid it, else its state ("" while open).
const QString kStateSql = "COALESCE(NULLIF(TRIM(COALESCE(ORNum, '')), ''), COALESCE(Status, ''))";
// An assessment some of whose lines are paid and some not.
const QString kPartlyPaid = "PARTLY PAID";
// The reader's fee the slip prints under "Prof. Fee:": only a line with its reader has one.
const QString kReaderFeeSql = "CASE WHEN TRIM(COALESCE(DoctorID, '')) <> '' THEN DoctorFee END";

// Paid at the cashier: a line with a receipt, or in the state "PAID".
const QString kPaidSql = "CASE WHEN TRIM(COALESCE(ORNum, '')) <> '' OR UPPER(TRIM(COALESCE(Status, ''))) = 'PAID' THEN 1 ELSE 0 END";

struct LineState {
    QString state;
    bool paid = false;
};

// The state of an assessment from the states of its lines: partly paid when some of its lines
// are paid and some not, else the first line's.
QString assessmentState(const std::vector<LineState>& lines)
{
    if (lines.empty())
        return QString();
    bool some = false;
    bool all = true;
    for (const LineState& l : lines) {
        some = some || l.paid;
        all = all && l.paid;
    }
    return some && !all ? kPartlyPaid : lines.front().state;
}

QDateTime listDate(const QString& proc, const QVariant& v, bool end)
{
    const QDate d = QDate::fromString(trimmed(v).left(10), "MM/dd/yyyy");
    if (!d.isValid())
        throw db::Error(proc, "a date is not \"MM/dd/yyyy\"");
    return QDateTime(end ? d.addDays(1) : d, QTime(0, 0));
}

// One row per assessment of the days from..to (and of the patient whose name begins with name),
// the oldest first: its lines' amounts and readers' fees summed, as its slip totals them, and
// its state.
db::Recordset assessments(db::Connection& c, const QString& proc, const QVariant& from, const QVariant& to, const QString* name)
{
    QString sql = "SELECT AssessNum, PatientName, HospNum, AssessDate, Amount, " + kReaderFeeSql + " AS ReaderFee, " + kStateSql + " AS State, " +
                  kPaidSql + " AS Paid FROM Clinical_area..tbQuarnCashAssessment WHERE AssessDate >= ? AND AssessDate < ?";
    db::Params values{listDate(proc, from, false), listDate(proc, to, true)};
    if (name) {
        sql += " AND " + db::likeUpper("PatientName");
        values << db::startsWithPattern(name->trimmed());
    }
    const db::Recordset rs = c.query(sql + " ORDER BY AssessDate, AssessNum, RequestNum", values);
    std::vector<db::Row> rows;
    std::map<QString, size_t> at;
    std::vector<Currency> sums;
    std::vector<std::vector<LineState>> states;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString num = rs.text(r, "AssessNum");
        auto it = at.find(num);
        if (it == at.end()) {
            it = at.emplace(num, rows.size()).first;
            rows.push_back({rs.text(r, "PatientName"), rs.text(r, "HospNum"), rs.text(r, "AssessDate"), num, QString(), QString()});
            sums.push_back(Currency());
            states.emplace_back();
        }
        sums[it->second] = sums[it->second] + money(proc, rs.value(r, "Amount"));
        if (!blank(rs.value(r, "ReaderFee")))
            sums[it->second] = sums[it->second] + money(proc, rs.value(r, "ReaderFee"));
        states[it->second].push_back({rs.text(r, "State"), rs.value(r, "Paid").toInt() == 1});
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i][4] = vb::Format(sums[i], "#,##0.00");
        rows[i][5] = assessmentState(states[i]);
    }
    return db::Recordset(kListColumns, rows);
}

// Admission number, name, date, request number, item, amount, quantity, user, assessment number,
// department, section, hospital number (12 values); a section exam line adds its reader and the
// reader's fee (14).
db::Recordset addLine(db::Connection& c, const db::Params& p)
{
    requireValues(kAdd, p, 12, 14);
    if (p.size() == 13)
        throw db::Error(kAdd, "takes 12 or 14 values");
    bool ok = false;
    const double quantity = trimmed(p[6]).toDouble(&ok);
    if (!ok)
        throw db::Error(kAdd, "the quantity is not a number");
    const QVariant fee = p.size() == 14 && !blank(p[13]) ? QVariant(money(kAdd, p[13]).toText()) : QVariant();
    c.Execute("INSERT INTO Clinical_area..tbQuarnCashAssessment (IdNum, PatientName, AssessDate, RequestNum, ItemID, Amount, "
              "Quantity, UserID, AssessNum, RevenueID, SectionID, HospNum, DoctorID, DoctorFee, Status) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {trimmed(p[0]), p[1].toString(), vb::DateTimeOf(p[2].toString()), trimmed(p[3]), trimmed(p[4]), money(kAdd, p[5]).toText(),
               qRound(quantity), p[7].toString(), trimmed(p[8]), p[9].toString(), p[10].toString(), trimmed(p[11]),
               p.size() == 14 ? QVariant(trimmed(p[12])) : nullText(), fee, ""});
    return {};
}

// The saved lines in the order they were numbered, named as the slip names them: the section
// item's name, the doctor's, or the stock item's; with the reader of a section line as the entry
// window names him ("DR. " last name "," first name " " middle name) and his fee.
db::Recordset details(db::Connection& c, const db::Params& p)
{
    requireValues(kDetails, p, 1);
    const db::Recordset rs = c.query(
        "SELECT a.ItemID, COALESCE("
        "(SELECT o.OtherRevenue FROM Build_File..tbCoOtherRevenue o WHERE o.OtherRevenueid = a.ItemID AND o.othersectionid = 'QN' "
        "AND TRIM(a.RevenueID) = 'QN'), "
        "(SELECT d.LastName || ',' || COALESCE(d.FirstName, '') || ' ' || COALESCE(d.MiddleName, '') FROM Build_File..tbCoDoctor d "
        "WHERE d.DoctorID = a.ItemID AND TRIM(a.RevenueID) = 'MD'), "
        "(SELECT m.DrugName FROM Inventory..tbInvMaster m WHERE m.ItemID = a.ItemID AND TRIM(a.RevenueID) NOT IN ('QN', 'MD'))) "
        "AS Description, a.Quantity, a.Amount, a.HospNum, a.IdNum, NULLIF(TRIM(COALESCE(a.DoctorID, '')), '') AS DoctorID, "
        "(SELECT 'DR. ' || COALESCE(r.LastName, '') || ',' || COALESCE(r.FirstName, '') || ' ' || COALESCE(r.MiddleName, '') "
        "FROM Build_File..tbCoDoctor r WHERE r.DoctorID = TRIM(a.DoctorID)) AS DoctorName, "
        "CASE WHEN TRIM(COALESCE(a.DoctorID, '')) <> '' THEN a.DoctorFee END AS DoctorFee "
        "FROM Clinical_area..tbQuarnCashAssessment a WHERE a.AssessNum = ? ORDER BY a.RequestNum",
        {trimmed(p[0])});
    return named(rs, {"ItemID", "Description", "Quantity", "Amount", "HospNum", "IdNum", "DoctorID", "DoctorName", "DoctorFee"});
}

// Revokes an assessment whose every line is open, all its lines at once. Revoked 1 when it did;
// otherwise 0, the state it found ("PAID", "REVOKED", the receipt, "" when there is no such
// assessment) and, when only some lines are paid, the first paid one: Line (its place, from 1, in
// the order the lines were numbered) and Description (as the slip names it). Its lines are
// locked first, so a payment at the cashier meanwhile is seen.
db::Recordset revoke(db::Connection& c, const db::Params& p)
{
    requireValues(kRevoke, p, 1);
    const QString num = trimmed(p[0]);
    const QStringList columns{"Revoked", "State", "Line", "Description"};
    db::TransactionGuard tx(c);
    c.Execute("UPDATE Clinical_area..tbQuarnCashAssessment SET Status = Status WHERE AssessNum = ?", {num});
    const db::Recordset lines = details(c, {num});
    const db::Recordset states = c.query("SELECT " + kStateSql + " AS State, " + kPaidSql +
                                             " AS Paid FROM Clinical_area..tbQuarnCashAssessment WHERE AssessNum = ? ORDER BY RequestNum",
                                         {num});
    std::vector<LineState> found;
    bool open = true;
    for (int r = 0; r < states.RecordCount(); ++r) {
        found.push_back({states.text(r, "State"), states.value(r, "Paid").toInt() == 1});
        open = open && found.back().state.isEmpty();
    }
    if (found.empty()) {
        tx.commit();
        return db::Recordset(columns, {{0, "", 0, ""}});
    }
    if (open) {
        c.Execute("UPDATE Clinical_area..tbQuarnCashAssessment SET Status = ? WHERE AssessNum = ?", {"REVOKED", num});
        tx.commit();
        return db::Recordset(columns, {{1, "", 0, ""}});
    }
    tx.commit();
    const QString state = assessmentState(found);
    for (size_t r = 0; r < found.size(); ++r) {
        if (state == kPartlyPaid && found[r].paid)
            return db::Recordset(columns, {{0, state, int(r) + 1, lines.text(int(r), "Description")}});
        if (state != kPartlyPaid && !found[r].state.isEmpty())
            return db::Recordset(columns, {{0, found[r].state, 0, ""}});
    }
    return db::Recordset(columns, {{0, state, 0, ""}});
}

}  // namespace

void addCashAssessment(db::schema::Schema& s)
{
    // One row: the last assessment number and the last line's request number issued.
    s.add(Table{"Billing",
                "tbAssessmentNum",
                {Column{"AssessmentNum", Type::BigInt, kVersion}, Column{"RequestNum", Type::BigInt, kVersion}},
                {},
                {},
                kVersion});
    s.add(Table{"Clinical_area",
                "tbQuarnCashAssessment",
                {Column{"RequestNum", Type::Text, kVersion, true},
                 {"AssessNum", Type::Text, kVersion},
                 {"IdNum", Type::Text, kVersion},
                 {"HospNum", Type::Text, kVersion},
                 {"PatientName", Type::Text, kVersion},
                 {"AssessDate", Type::Timestamp, kVersion},
                 {"ItemID", Type::Text, kVersion},
                 {"Amount", Type::Money, kVersion},
                 {"Quantity", Type::Integer, kVersion},
                 {"UserID", Type::Text, kVersion},
                 {"RevenueID", Type::Text, kVersion},
                 {"SectionID", Type::Text, kVersion},
                 {"DoctorID", Type::Text, kVersion},
                 {"DoctorFee", Type::Money, kVersion},
                 {"Status", Type::Text, kVersion},
                 {"ORNum", Type::Text, kVersion}},
                {"RequestNum"},
                {Index{"ixQuarnCashAssessmentNum", {"AssessNum"}, false, kVersion},
                 Index{"ixQuarnCashAssessmentDate", {"AssessDate"}, false, kVersion}},
                kVersion});
}

void registerCashAssessmentProcedures()
{
    db::registerProcedure(kAdd, addLine);
    db::registerProcedure(kList, [](db::Connection& c, const db::Params& p) {
        requireValues(kList, p, 2);
        return assessments(c, kList, p[0], p[1], nullptr);
    });
    db::registerProcedure(kByName, [](db::Connection& c, const db::Params& p) {
        requireValues(kByName, p, 3);
        const QString name = p[0].toString();
        return assessments(c, kByName, p[1], p[2], &name);
    });
    db::registerProcedure(kRevoke, revoke);
    db::registerProcedure(kDetails, details);
}

}  // namespace hospitaldb::tables
