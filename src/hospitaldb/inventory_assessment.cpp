// Inventory: the cash-assessment patient procedure, which the assessment window and the consent
// form find their patients by. Option 3 the confined patients (open admissions, with their room),
// option 2 the regular patients (the patient master and the walk-ins, admission number "CASH").
// Mode 1 the list (a page of it when a first row and a row count follow the text), mode 2 one
// patient with the particulars (none when a name fits several), mode 3 how many rows mode 1 lists.
#include <functional>

#include "hospitaldb/procedure_values.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/text.h"

namespace hospitaldb::tables {
namespace {

const QString kProc = "Inventory..Pharma_CashAssessmentInfo";

// Town and province of the zip code, as one address line.
QString addressSql(const QString& t)
{
    return QString("(SELECT TRIM(COALESCE(z.Town, '') || ', ' || COALESCE(z.Province, '')) FROM Build_File..tbCoZipCode z "
                   "WHERE z.ZipCode = %1.ZipCode)").arg(t);
}

// The select of the option's patients with `where` (over the patient row `t` and, for confined
// ones, the admission `p`; none: every patient) bound `n` times to `value`, and its order.
struct Statement {
    QString sql;
    db::Params values;
    QString order;
};

Statement patientsSql(bool confined, const QString& columns, const std::function<QString(const QString& id, const QString& t)>& where,
                      const QString& value, int n, bool byNames = false)
{
    db::Params values;
    for (int i = 0; i < n; ++i)
        values << value;
    if (confined) {
        const QString w = where("p.IdNum", "m");
        return {"SELECT " + QString(columns).replace("@id", "p.IdNum").replace("@room", "p.RoomID").replace("@t", "m") +
                    // A page reads the patients first (SQLite keeps a CROSS JOIN's order; PostgreSQL
                    // plans it as any join), in the order of their names' index.
                    (byNames ? " FROM Patient_Data..tbMaster m CROSS JOIN Patient_Data..tbpatient p WHERE p.HospNum = m.HospNum AND"
                             : " FROM Patient_Data..tbpatient p JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum WHERE") +
                    " p.BillingDate IS NULL" + (w.isEmpty() ? QString() : " AND (" + w + ")"),
                w.isEmpty() ? db::Params{} : values, " ORDER BY 3, 4, 5, 1"};
    }
    const auto arm = [&](const QString& t, const QString& table) {
        const QString w = where("", t);
        return "SELECT " + QString(columns).replace("@id", "'CASH'").replace("@room", "NULL").replace("@t", t) + " FROM Patient_Data.." + table +
               ' ' + t + (w.isEmpty() ? QString() : " WHERE " + w);
    };
    db::Params both;
    if (!where("", "m").isEmpty())
        both << values << values;
    return {arm("m", "tbMaster") + " UNION ALL " + arm("w", "tbCashPatient"), both, " ORDER BY 3, 4, 5, 2"};
}

db::Recordset patients(db::Connection& c, bool confined, const QString& columns, const std::function<QString(const QString& id, const QString& t)>& where,
                       const QString& value, int n)
{
    const Statement s = patientsSql(confined, columns, where, value, n);
    return c.query(s.sql + s.order, s.values);
}

const QStringList kListNames{"IdNum", "HospNum", "LastName", "FirstName", "MiddleName", "RoomID", "Address"};

// Mode 1 matches the admission or hospital number, or the name ("LAST, FIRST MIDDLE"), beginning
// with the text; an empty text matches every patient, so it reads no condition.
std::function<QString(const QString&, const QString&)> listWhere(const QString& text)
{
    if (text.trimmed().isEmpty())
        return [](const QString&, const QString&) { return QString(); };
    return [](const QString& id, const QString& t) {
        QString w = db::likeUpper(t + ".HospNum") + " OR " + db::likeUpper(fullNameSql(t));
        return id.isEmpty() ? w : db::likeUpper(id) + " OR " + w;
    };
}

// Mode 1: the list.
db::Recordset list(db::Connection& c, bool confined, const QString& text)
{
    const QString columns = "@id AS IdNum, @t.HospNum, @t.LastName, @t.FirstName, @t.MiddleName, @room AS RoomID, " + addressSql("@t") +
                            " AS Address";
    const db::Recordset rs = patients(c, confined, columns, listWhere(text), db::startsWithPattern(text.trimmed()), confined ? 3 : 2);
    return named(rs, kListNames);
}

// Mode 1 a page at a time: `count` rows of the list from row `first` (0-based), in its order. The
// names' index gives the order, so a page reads its rows and the ones before it, and the
// addresses of its own rows only.
db::Recordset listPage(db::Connection& c, bool confined, const QString& text, qint64 first, qint64 count)
{
    const QString columns = "@id AS IdNum, @t.HospNum, @t.LastName, @t.FirstName, @t.MiddleName, @room AS RoomID, @t.ZipCode";
    Statement s = patientsSql(confined, columns, listWhere(text), db::startsWithPattern(text.trimmed()), confined ? 3 : 2, true);
    s.values << count << first;
    const QString sql = "SELECT q.IdNum, q.HospNum, q.LastName, q.FirstName, q.MiddleName, q.RoomID, " + addressSql("q") + " AS Address FROM (" +
                        s.sql + s.order + " LIMIT CAST(? AS INTEGER) OFFSET CAST(? AS INTEGER)) q" + s.order;
    return named(c.query(sql, s.values), kListNames);
}

// Mode 3: how many rows mode 1 lists for the text, as "RecordCount".
db::Recordset listCount(db::Connection& c, bool confined, const QString& text)
{
    // The confined ones counted from the open admissions' index.
    const Statement s = patientsSql(confined, "@t.HospNum", listWhere(text), db::startsWithPattern(text.trimmed()), confined ? 3 : 2);
    return named(c.query("SELECT COUNT(*) FROM (" + s.sql + ") q", s.values), {"RecordCount"});
}

// Mode 2: the admission or hospital number exactly, else the one patient whose name begins with
// the text. A name that more than one patient's begins with is no one patient: the caller then
// lets the clerk pick. An empty text is no patient.
db::Recordset one(db::Connection& c, bool confined, const QString& text)
{
    const QStringList names{"RoomID", "CivilStatus", "BirthDate", "Sex", "Barangay", "HouseStreet", "Address", "ZipCode",
                            "MiddleName", "FirstName", "LastName", "HospNum", "IdNum"};
    const QString columns = "@room AS RoomID, @t.CivilStatus, @t.BirthDate, @t.Sex, @t.Barangay, @t.HouseStreet, " + addressSql("@t") +
                            " AS Address, @t.ZipCode, @t.MiddleName, @t.FirstName, @t.LastName, @t.HospNum, @id AS IdNum";
    const QString key = text.trimmed();
    if (key.isEmpty())
        return db::Recordset(names, {});
    const auto exact = [](const QString& id, const QString& t) {
        const QString w = db::equalsUpper(t + ".HospNum");
        return id.isEmpty() ? w : db::equalsUpper(id) + " OR " + w;
    };
    db::Recordset rs = patients(c, confined, columns, exact, db::upperValue(key), confined ? 2 : 1);
    if (rs.RecordCount() == 0) {
        const auto byName = [](const QString&, const QString& t) { return db::likeUpper(fullNameSql(t)); };
        rs = patients(c, confined, columns, byName, db::startsWithPattern(key), 1);
        if (rs.RecordCount() > 1)
            return db::Recordset(names, {});
    }
    return named(rs, names);
}

}  // namespace

void registerAssessmentInfoProcedures()
{
    // Option (2 regular, 3 confined), mode (1 the list, 2 one patient, 3 the list's count), search
    // text; for a page of the list its first row (0-based) and number of rows follow. The option
    // and mode come as numbers or as text.
    db::registerProcedure(kProc, [](db::Connection& c, const db::Params& p) {
        requireValues(kProc, p, 3, 5);
        const int option = trimmed(p[0]).toInt();
        const int mode = trimmed(p[1]).toInt();
        if (option != 2 && option != 3)
            throw db::Error(kProc, "the option is 2 (regular) or 3 (confined)");
        if (p.size() != 3 && (mode != 1 || p.size() != 5))
            throw db::Error(kProc, "only the list (mode 1) takes a page: a first row and a number of rows");
        if (mode == 1 && p.size() == 5) {
            bool firstOk = false, countOk = false;
            const qint64 first = trimmed(p[3]).toLongLong(&firstOk);
            const qint64 count = trimmed(p[4]).toLongLong(&countOk);
            if (!firstOk || !countOk || first < 0 || count < 0)
                throw db::Error(kProc, "a page's first row and number of rows are whole numbers of at least 0");
            return listPage(c, option == 3, p[2].toString(), first, count);
        }
        if (mode == 1)
            return list(c, option == 3, p[2].toString());
        if (mode == 2)
            return one(c, option == 3, p[2].toString());
        if (mode == 3)
            return listCount(c, option == 3, p[2].toString());
        throw db::Error(kProc, "the mode is 1 (list), 2 (one patient) or 3 (how many the list holds)");
    });
}

}  // namespace hospitaldb::tables
