// Clinical_area, the result side: the section's log book (one row per resulted request, written by
// every result window and stamped by the verifier), and the results inquiry's finders and list.
// The cardiology database's log book, its upsert and its verifier stamp are the same objects (one
// log book: a result shows, reopens and prints from one row).
#include <QDateTime>

#include "hospitaldb/procedure_values.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/names.h"
#include "platform/db/procedures.h"
#include "platform/db/text.h"
#include "platform/vb/vb.h"

namespace hospitaldb::tables {

using db::schema::Column;
using db::schema::Index;
using db::schema::Table;
using db::schema::Type;

namespace {

constexpr int kVersion = 11;

const QString kGetPatient = "Clinical_area..sp_QuarnGetPatient";
const QString kCashGetPatient = "Clinical_area..sp_Quarncashgetpatient";
const QString kPatResult = "Clinical_area..sp_Quarngetpatresult";
const QString kAddLogBook = "Clinical_area..sp_Quarnaddlogbook";
const QString kVerify = "Clinical_area..spQuarn_UpdateVerifyResultEntry";

// A date as the result windows send it: "MM/dd/yyyy", with or without its time ("hh:mm:ss AM",
// "hh:mm AM", "hh:mm:ss", "hh:mm"); blank is Null.
QVariant dateValue(const QString& proc, const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v;
    if (trimmed(v).isEmpty())
        return QVariant(QMetaType::fromType<QDateTime>());
    const QDateTime d = vb::DateTimeOf(v.toString());
    if (d.isValid())
        return d;
    throw db::Error(proc, "a date is not \"mm/dd/yyyy[ hh:mm:ss AMPM]\"");
}

QVariant textOrNull(const QVariant& v)
{
    return trimmed(v).isEmpty() ? nullText() : QVariant(v.toString());
}

// Mode ("0" add, "1" update), hospital number, admission number, request number, exam, request
// date, result date, patient type, user, requesting doctor, form type, reader, treadmill protocol,
// reader title, outside doctor. An add finding the row already there fails (another workstation
// logged the request first); an update finding none fails too. The verifier stays as it was.
db::Recordset addLogBook(db::Connection& c, const db::Params& p)
{
    requireValues(kAddLogBook, p, 15);
    const QString mode = trimmed(p[0]);
    const db::Params columns{trimmed(p[1]),
                             trimmed(p[2]),
                             trimmed(p[4]),
                             dateValue(kAddLogBook, p[5]),
                             dateValue(kAddLogBook, p[6]),
                             trimmed(p[7]),
                             p[8].toString(),
                             trimmed(p[9]),
                             trimmed(p[10]),
                             trimmed(p[11]),
                             textOrNull(p[12]),
                             textOrNull(p[13]),
                             textOrNull(p[14])};
    const QString names = "HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, UserID, DoctorID, FormType, CardioId, "
                          "TreadmillType, ReaderTitle, OutsideDoctor";
    if (mode == "0") {
        c.Execute("INSERT INTO Clinical_area..tbQuarnLogBook (RequestNum, " + names + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  db::Params{trimmed(p[3])} + columns);
        return db::Recordset();
    }
    if (mode != "1")
        throw db::Error(kAddLogBook, "the mode is \"0\" or \"1\"");
    const int changed = c.Execute("UPDATE Clinical_area..tbQuarnLogBook SET HospNum = ?, IdNum = ?, ItemID = ?, TransDate = ?, "
                                  "ResultDate = ?, PatientType = ?, UserID = ?, DoctorID = ?, FormType = ?, CardioId = ?, "
                                  "TreadmillType = ?, ReaderTitle = ?, OutsideDoctor = ? WHERE RequestNum = ?",
                                  columns + db::Params{trimmed(p[3])});
    if (changed == 0)
        throw db::Error(kAddLogBook, "the request has no log book row");
    return db::Recordset();
}

// Request number, verifier's employee id: the verifier stamped on the log book row.
db::Recordset verifyResult(db::Connection& c, const db::Params& p)
{
    requireValues(kVerify, p, 2);
    if (c.Execute("UPDATE Clinical_area..tbQuarnLogBook SET VerifyByID = ? WHERE RequestNum = ?", {trimmed(p[1]), trimmed(p[0])}) == 0)
        throw db::Error(kVerify, "the request has no log book row");
    return db::Recordset();
}

// Search kind, last name, first name, hospital number: 'L' the patients whose last name (and,
// when one is given, first name) begins as typed; 'H' those whose hospital number begins so.
// Column 0 is the hospital number, column 1 the name. The last name is a range over its
// upper-cased index, the number over the key (numbers are kept upper-cased); the first name is
// compared on the few rows the last name leaves.
db::Recordset findPatients(db::Connection& c, const QString& proc, const QString& table, const db::Params& p)
{
    requireValues(proc, p, 4);
    const QString kind = trimmed(p[0]).toUpper();
    db::Condition where;
    if (kind == "L") {
        where = db::startsWith(c.backend(), db::upperKey("t.LastName"), trimmed(p[1]));
        if (!trimmed(p[2]).isEmpty()) {
            where.sql += " AND " + db::likeUpper("t.FirstName");
            where.values << db::startsWithPattern(trimmed(p[2]));
        }
    } else if (kind == "H") {
        where = db::startsWith(c.backend(), "t.HospNum", trimmed(p[3]));
    } else {
        throw db::Error(proc, "the search is 'L' or 'H'");
    }
    return named(c.query("SELECT t.HospNum, " + fullNameSql("t") + " FROM " + table + " t WHERE " + where.sql + " ORDER BY 2, 1", where.values),
                 {"Hosp. No.", "Patient Name"});
}

// Cash patient ('Y' a walk-in, else a registered patient), hospital number: the patient's log
// book rows, the oldest first, with the patient's names on each.
db::Recordset patientResults(db::Connection& c, const db::Params& p)
{
    requireValues(kPatResult, p, 2);
    const QString patients = trimmed(p[0]).toUpper() == "Y" ? "Patient_Data..tbCashPatient" : "Patient_Data..tbMaster";
    const db::Recordset rs = c.query(
        "SELECT t.LastName, t.FirstName, t.MiddleName, l.RequestNum, l.TransDate, r.OtherRevenue, l.UserID"
        " FROM Clinical_area..tbQuarnLogBook l LEFT JOIN " + patients + " t ON t.HospNum = l.HospNum"
        " LEFT JOIN Build_File..tbCoOtherRevenue r ON r.OtherRevenueid = l.ItemID AND r.othersectionid = ?"
        " WHERE l.HospNum = ? ORDER BY l.TransDate, l.RequestNum",
        {"QN", trimmed(p[1])});
    return named(rs, {"last name", "first name", "middle name", "Trans. No.", "trans. date", "Exam", "user id"});
}

}  // namespace

void addResults(db::schema::Schema& s)
{
    // One row per resulted request. The result window's save writes every column but VerifyByID,
    // which the verifier's stamp writes; TreadmillType is the protocol (1 to 4) of a treadmill test.
    s.add(Table{"Clinical_area",
                "tbQuarnLogBook",
                {Column{"RequestNum", Type::Text, kVersion, true},
                 {"HospNum", Type::Text, kVersion},
                 {"IdNum", Type::Text, kVersion},
                 {"ItemID", Type::Text, kVersion},
                 {"TransDate", Type::Timestamp, kVersion},
                 {"ResultDate", Type::Timestamp, kVersion},
                 {"Height", Type::Text, kVersion},
                 {"Weight", Type::Text, kVersion},
                 {"PatientType", Type::Text, kVersion},
                 {"UserID", Type::Text, kVersion},
                 {"DoctorID", Type::Text, kVersion},
                 {"OutsideDoctor", Type::Text, kVersion},
                 {"CardioId", Type::Text, kVersion},
                 {"ReaderTitle", Type::Text, kVersion},
                 {"FormType", Type::Text, kVersion},
                 {"TreadmillType", Type::Text, kVersion},
                 {"VerifyByID", Type::Text, kVersion}},
                {"RequestNum"},
                {Index{"ix_tbQuarnLogBook_HospNum", {"HospNum"}, false, kVersion}},
                kVersion});
}

void registerResultProcedures()
{
    db::registerAlias("Cardio..tbHrtLogBook", "Clinical_area..tbQuarnLogBook");
    db::registerProcedure(kGetPatient, [](db::Connection& c, const db::Params& p) {
        return findPatients(c, kGetPatient, "Patient_Data..tbMaster", p);
    });
    db::registerProcedure(kCashGetPatient, [](db::Connection& c, const db::Params& p) {
        return findPatients(c, kCashGetPatient, "Patient_Data..tbCashPatient", p);
    });
    db::registerProcedure(kPatResult, patientResults);
    db::registerProcedure(kAddLogBook, addLogBook);
    db::registerProcedure(kVerify, verifyResult);
    db::registerAlias("Cardio..sp_hrtaddlogbook", kAddLogBook);
    db::registerAlias("Cardio..spHrt_UpdateVerifyResultEntry", kVerify);
}

}  // namespace hospitaldb::tables
