// Inventory: the cash-assessment patient procedure, which the assessment window and the consent
// form find their patients by. Option 3 the confined patients (open admissions, with their room),
// option 2 the regular patients (the patient master and the walk-ins, admission number "CASH").
// Mode 1 the list, mode 2 one patient with the particulars (none when a name fits several).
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

// The patients of the option with `where` (over the patient row `t` and, for confined ones, the
// admission `p`) bound `n` times to `value`.
db::Recordset patients(db::Connection& c, bool confined, const QString& columns, const std::function<QString(const QString& id, const QString& t)>& where,
                       const QString& value, int n)
{
    db::Params values;
    for (int i = 0; i < n; ++i)
        values << value;
    if (confined) {
        const QString sql = "SELECT " + QString(columns).replace("@id", "p.IdNum").replace("@room", "p.RoomID").replace("@t", "m") +
                            " FROM Patient_Data..tbpatient p JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum"
                            " WHERE p.BillingDate IS NULL AND (" + where("p.IdNum", "m") + ") ORDER BY 3, 4, 5, 1";
        return c.query(sql, values);
    }
    const QString master = QString(columns).replace("@id", "'CASH'").replace("@room", "NULL").replace("@t", "m");
    const QString walkIn = QString(columns).replace("@id", "'CASH'").replace("@room", "NULL").replace("@t", "w");
    db::Params both = values;
    both << values;
    const QString sql = "SELECT " + master + " FROM Patient_Data..tbMaster m WHERE " + where("", "m") +
                        " UNION ALL SELECT " + walkIn + " FROM Patient_Data..tbCashPatient w WHERE " + where("", "w") +
                        " ORDER BY 3, 4, 5, 2";
    return c.query(sql, both);
}

// Mode 1: the admission or hospital number, or the name ("LAST, FIRST MIDDLE"), beginning with the text.
db::Recordset list(db::Connection& c, bool confined, const QString& text)
{
    const QString columns = "@id AS IdNum, @t.HospNum, @t.LastName, @t.FirstName, @t.MiddleName, @room AS RoomID, " + addressSql("@t") +
                            " AS Address";
    const auto where = [](const QString& id, const QString& t) {
        QString w = db::likeUpper(t + ".HospNum") + " OR " + db::likeUpper(fullNameSql(t));
        return id.isEmpty() ? w : db::likeUpper(id) + " OR " + w;
    };
    const db::Recordset rs = patients(c, confined, columns, where, db::startsWithPattern(text.trimmed()), confined ? 3 : 2);
    return named(rs, {"IdNum", "HospNum", "LastName", "FirstName", "MiddleName", "RoomID", "Address"});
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
    // Option (2 regular, 3 confined), mode (1 the list, 2 one patient), search text. The option
    // and mode come as numbers or as text.
    db::registerProcedure(kProc, [](db::Connection& c, const db::Params& p) {
        requireValues(kProc, p, 3);
        const int option = trimmed(p[0]).toInt();
        const int mode = trimmed(p[1]).toInt();
        if (option != 2 && option != 3)
            throw db::Error(kProc, "the option is 2 (regular) or 3 (confined)");
        if (mode == 1)
            return list(c, option == 3, p[2].toString());
        if (mode == 2)
            return one(c, option == 3, p[2].toString());
        throw db::Error(kProc, "the mode is 1 (list) or 2 (one patient)");
    });
}

}  // namespace hospitaldb::tables
