// Clinical_area: the section's searches over the hospital's patients and codes, as the pick
// windows call them. Every typed text is a bound value; names compare without regard to case.
#include <QDate>

#include "hospitaldb/procedure_values.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/text.h"
#include "platform/ui/shown.h"

namespace hospitaldb::tables {
namespace {

const QString kPrevious = "Clinical_area..spQuarn_SearchPreviousPatient";

// Option 1: every admission (type "I") or registration and walk-in (any other type) whose number,
// hospital number or name starts with the text: one indexed branch each.
db::Recordset previousList(db::Connection& c, bool inPatient, const QString& text)
{
    const auto starts = [&](const QString& key) { return db::startsWith(c.backend(), key, text); };
    const QStringList columns{"HospNum", "IdNum", "FullName", "AdmDate"};
    if (inPatient) {
        const db::Condition q = db::anyOf("SELECT m.HospNum AS HospNum, p.IdNum AS IdNum, " + fullNameSql("m") + " AS FullName, p.AdmDate AS AdmDate "
                                          "FROM Patient_Data..tbpatient p JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum WHERE ",
                                          {starts("p.IdNum"), starts("m.HospNum"), starts(db::upperKey(fullNameSql("m")))});
        return named(c.query(q.sql + " ORDER BY 3, 4 DESC", q.values), columns);
    }
    const db::Condition registered =
        db::anyOf("SELECT m.HospNum AS HospNum, o.IdNum AS IdNum, " + fullNameSql("m") + " AS FullName, o.AdmDate AS AdmDate "
                  "FROM Patient_Data..tboutpatient o JOIN Patient_Data..tbMaster m ON m.HospNum = o.HospNum WHERE ",
                  {starts("o.IdNum"), starts("m.HospNum"), starts(db::upperKey(fullNameSql("m")))});
    // A walk-in has no admission date; its number is both numbers.
    const db::Condition walkIns = db::anyOf("SELECT w.HospNum AS HospNum, w.HospNum AS IdNum, " + fullNameSql("w")
                                                + " AS FullName, CAST(NULL AS TIMESTAMP(0)) AS AdmDate FROM Patient_Data..tbCashPatient w WHERE ",
                                            {starts("w.HospNum"), starts(db::upperKey(fullNameSql("w")))});
    // Registrations and walk-ins are listed side by side, as they are.
    return named(c.query("SELECT * FROM (" + registered.sql + ") registrations UNION ALL SELECT * FROM (" + walkIns.sql + ") walkins ORDER BY 3, 4 DESC",
                         db::Params(registered.values) << walkIns.values),
                 columns);
}

// Option 2: the admission, registration or walk-in whose number is the text, with the patient's
// details. The request date and remarks of a previous request are not kept here: Null.
db::Recordset previousExact(db::Connection& c, bool inPatient, const QString& text)
{
    const QString number = db::upperValue(text.trimmed());
    db::Recordset rs;
    if (inPatient) {
        rs = c.query("SELECT m.HospNum, p.IdNum, p.RoomID, p.AccountNum, " + fullNameSql("m") + " AS FullName, m.Sex, "
                     "m.CivilStatus, p.AttendingDoctor1 AS Doctor, "
                     "NULL AS Remarks, m.BirthDate, NULL AS DateRequested, p.AdmDate, d.LastName, d.FirstName, d.MiddleName "
                     "FROM Patient_Data..tbpatient p JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum "
                     "LEFT JOIN Build_File..tbCoDoctor d ON d.DoctorID = p.AttendingDoctor1 "
                     "WHERE p.IdNum = ?",
                     {number});
    } else {
        rs = c.query("SELECT m.HospNum, o.IdNum, 'OPD' AS RoomID, NULL AS AccountNum, " + fullNameSql("m") + " AS FullName, m.Sex, "
                     "m.CivilStatus, NULL AS Doctor, NULL AS Remarks, m.BirthDate, NULL AS DateRequested, o.AdmDate "
                     "FROM Patient_Data..tboutpatient o JOIN Patient_Data..tbMaster m ON m.HospNum = o.HospNum "
                     "WHERE o.IdNum = ? "
                     "UNION ALL "
                     "SELECT w.HospNum, w.HospNum, 'OPD', NULL, " + fullNameSql("w") + ", w.Sex, "
                     "w.CivilStatus, NULL, NULL, w.BirthDate, NULL, NULL "
                     "FROM Patient_Data..tbCashPatient w WHERE w.HospNum = ?",
                     {number, number});
    }
    const QStringList columns{"HospNum", "IdNum", "RoomID", "AccountNum", "FullName", "Sex", "CivilStatus", "Doctor",
                              "Remarks", "BirthDay", "DateRequested", "AdmDate", "Age"};
    const std::vector<db::Row> all = rs.rows();
    std::vector<db::Row> rows;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        db::Row r = all.at(i).mid(0, 12);
        // The attending doctor by his name when the doctors' file knows him, else by his code.
        if (inPatient && !rs.isNull(i, "LastName"))
            r[7] = ui::personName(rs.text(i, "LastName"), rs.text(i, "FirstName"), rs.text(i, "MiddleName"));
        r << completedYears(r.at(9));
        rows.push_back(std::move(r));
    }
    return db::Recordset(columns, std::move(rows));
}

// The registered out-patients as the display window lists them: the name (written into the
// search box as one moves through the list) first, the registration number (the look-up value)
// second. Every registration, billed ones too, whose name, number or hospital number starts with
// the text.
db::Recordset subRegistered(db::Connection& c, const db::Params& p)
{
    requireValues("Clinical_area..sp_SearchQuarn_SubRegisteredOPD", p, 1);
    const QString text = p[0].toString().trimmed();
    const auto starts = [&](const QString& key) { return db::startsWith(c.backend(), key, text); };
    const db::Condition q = db::anyOf("SELECT " + fullNameSql("m") + " AS FullName, o.IdNum AS IdNum, o.AdmDate AS AdmDate, o.BillingDate AS BillingDate "
                                      "FROM Patient_Data..tboutpatient o JOIN Patient_Data..tbMaster m ON m.HospNum = o.HospNum WHERE ",
                                      {starts(db::upperKey(fullNameSql("m"))), starts("o.IdNum"), starts("m.HospNum")});
    return named(c.query(q.sql + " ORDER BY 1, 3 DESC", q.values), {"FullName", "IdNum", "AdmDate", "BillingDate"});
}

}  // namespace

void registerSearchProcedures()
{
    // Patient type ("I" admissions; any other registrations and walk-ins), option (2 the number
    // exactly, 1 the list), search text. The option comes as a number or as text.
    db::registerProcedure(kPrevious, [](db::Connection& c, const db::Params& p) {
        requireValues(kPrevious, p, 3);
        const bool inPatient = p[0].toString().trimmed() == "I";
        bool ok = false;
        const int option = p[1].toString().trimmed().toInt(&ok);
        const QString text = p[2].toString();
        if (ok && option == 1)
            return previousList(c, inPatient, text);
        if (ok && option == 2)
            return previousExact(c, inPatient, text);
        throw db::Error(kPrevious, "the option is 1 (list) or 2 (number)");
    });

    // One list under the two names the program calls it by.
    db::registerProcedure("Clinical_area..sp_SearchQuarn_SubRegisteredOPD", subRegistered);
    db::registerProcedure("Clinical_area..spQuarn_Search_SubRegisteredOPD", subRegistered);

    // The registration of one number, in full.
    db::registerProcedure("Clinical_area..sp_SearchQuarn_FullRegisteredOPD", [](db::Connection& c, const db::Params& p) {
        requireValues("Clinical_area..sp_SearchQuarn_FullRegisteredOPD", p, 1);
        const db::Recordset rs =
            c.query("SELECT o.IdNum, o.HospNum, " + fullNameSql("m") + " AS FullName, m.LastName, m.FirstName, m.MiddleName, "
                    "m.Sex, m.BirthDate, o.AdmDate, o.BillingDate "
                    "FROM Patient_Data..tboutpatient o JOIN Patient_Data..tbMaster m ON m.HospNum = o.HospNum "
                    "WHERE o.IdNum = ?",
                    {db::upperValue(p[0].toString().trimmed())});
        return named(rs, {"IdNum", "HospNum", "FullName", "LastName", "FirstName", "MiddleName", "Sex", "BirthDate", "AdmDate",
                          "BillingDate"});
    });

    // Revenue (department) codes. Mode '0': the pick list of the codes whose code or name starts
    // with the text (every code for an empty one), the name first and the code second. Mode '2':
    // how many codes that list holds, as recCount. Mode '1': the code equal to the text.
    db::registerProcedure("CLINICAL_AREA..sp_QuarnSearchRevenue", [](db::Connection& c, const db::Params& p) {
        const QString proc = "CLINICAL_AREA..sp_QuarnSearchRevenue";
        requireValues(proc, p, 2);
        const QString mode = p[0].toString().trimmed();
        const QString text = p[1].toString();
        // The list's rows, one UNION branch per index; the count counts the same rows.
        const db::Condition listed = db::anyOf("SELECT ItemName, RevenueID FROM Build_File..tbcorevenuecode WHERE ",
                                               {db::startsWith(c.backend(), "RevenueID", text),
                                                db::startsWith(c.backend(), db::upperKey("ItemName"), text)});
        if (mode == "0")
            return named(c.query(listed.sql + " ORDER BY 2", listed.values), {"Revenue", "Code"});
        if (mode == "2")
            return named(c.query("SELECT COUNT(*) FROM (" + listed.sql + ") codes", listed.values), {"recCount"});
        if (mode == "1")
            // With the department's stock location (Null: no stock) and inventory code.
            return named(c.query("SELECT RevenueID, ItemName, WithItems, SearchInventory, LocationID, invcode FROM Build_File..tbcorevenuecode "
                                 "WHERE RevenueID = ?",
                                 {db::upperValue(text.trimmed())}),
                         {"RevenueID", "Revenue", "WithItems", "SearchInventory", "LocationID", "invcode"});
        throw db::Error(proc, "the mode is '0' (list), '1' (one code) or '2' (the count)");
    });
}

}  // namespace hospitaldb::tables
