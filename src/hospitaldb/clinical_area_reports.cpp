// Clinical_area and Patient_Data: what the management reports share, and the census of the open
// admissions. A period ends with its last day: the reports
// select dates before the day after it, which fn_DayAfter gives at midnight; fn_DateOnly is the
// day of a date and time (its midnight), by which the reports group per day, and fn_MonthOnly its
// month (the first day's midnight). fn_NetAmount and fn_Discount are the net and the discount of
// a charged line, the one definition every report reads.
#include <QDateTime>
#include <cmath>

#include "hospitaldb/tables.h"
#include "platform/db/backends/sqlite_functions.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/vb/vb.h"

namespace hospitaldb::tables {

using db::schema::Function;
using db::schema::Table;
using db::schema::Type;

namespace {
constexpr int kVersion = 20;
// The month of a year and a month number, which the monthly summary is handed.
constexpr int kMonthStartVersion = 24;
// The net and the discount of a charged line.
constexpr int kNetVersion = 29;

// A line is discounted only when it carries a discount type; a doctor's line (department "MD")
// never is, whatever its slip's discount, and carries net 0 beside the type.
const char* const kNetSql =
    "CASE WHEN COALESCE(TRIM(discounttype), '') = '' OR COALESCE(department, '') = 'MD' THEN COALESCE(amount, 0) "
    "ELSE COALESCE(net, amount, 0) END";
}  // namespace

void addReports(db::schema::Schema& s)
{
    // The census of one day: the admissions open that day, with their room's station.
    s.add(Table{"Patient_Data",
                "tbCensus",
                {{"CensusDate", Type::Timestamp, kVersion},
                 {"IdNum", Type::Text, kVersion},
                 {"HospNum", Type::Text, kVersion},
                 {"PatientName", Type::Text, kVersion},
                 {"RoomID", Type::Text, kVersion},
                 {"StationID", Type::Text, kVersion},
                 {"AdmDate", Type::Timestamp, kVersion},
                 {"PatientType", Type::Text, kVersion}},
                {"CensusDate", "IdNum"},
                {},
                kVersion});
    s.add(Function{"Clinical_area", "fn_DayAfter",
                   "CREATE OR REPLACE FUNCTION Clinical_area.fn_DayAfter(d TIMESTAMP) RETURNS TIMESTAMP "
                   "LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('day', d) + interval '1 day' $$",
                   kVersion});
    s.add(Function{"Clinical_area", "fn_DateOnly",
                   "CREATE OR REPLACE FUNCTION Clinical_area.fn_DateOnly(d TIMESTAMP) RETURNS TIMESTAMP "
                   "LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('day', d) $$",
                   kVersion});
    s.add(Function{"Clinical_area", "fn_MonthOnly",
                   "CREATE OR REPLACE FUNCTION Clinical_area.fn_MonthOnly(d TIMESTAMP) RETURNS TIMESTAMP "
                   "LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('month', d) $$",
                   kVersion});
    s.add(Function{"Clinical_area", "fn_MonthStart",
                   "CREATE OR REPLACE FUNCTION Clinical_area.fn_MonthStart(y NUMERIC, m NUMERIC) RETURNS TIMESTAMP "
                   "LANGUAGE sql IMMUTABLE AS $$ SELECT make_date(y::int, 1, 1) + (m::int - 1) * interval '1 month' $$",
                   kMonthStartVersion});
    s.add(Function{"Clinical_area", "fn_NetAmount",
                   QString("CREATE OR REPLACE FUNCTION Clinical_area.fn_NetAmount(amount NUMERIC, net NUMERIC, discounttype TEXT, "
                           "department TEXT) RETURNS NUMERIC LANGUAGE sql IMMUTABLE AS $$ SELECT %1 $$")
                       .arg(kNetSql),
                   kNetVersion});
    s.add(Function{"Clinical_area", "fn_Discount",
                   QString("CREATE OR REPLACE FUNCTION Clinical_area.fn_Discount(amount NUMERIC, net NUMERIC, discounttype TEXT, "
                           "department TEXT) RETURNS NUMERIC LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(amount, 0) - (%1) $$")
                       .arg(kNetSql),
                   kNetVersion});
}

namespace {
// The midnight of a day derived from the date of a timestamp text, as the timestamp columns hold it.
QVariant midnight(const QVariant& value, QDate (*day)(QDate))
{
    const QDateTime d = vb::DateTimeOf(value.toString());
    if (value.isNull() || !d.isValid())
        return QVariant();
    return QVariant(day(d.date()).startOfDay().toString("yyyy-MM-dd hh:mm:ss"));
}

// Today's date as "yyyy/mm/dd", and a text the census does not read. The day's rows are replaced
// by the admissions open at the end of that day, in one transaction.
db::Recordset fillCensus(db::Connection& c, const db::Params& p)
{
    const QDate day = QDate::fromString(p.value(0).toString().trimmed(), "yyyy/MM/dd");
    if (!day.isValid())
        throw db::Error("Patient_Data..sp_adm_census", "the census date is not a date");
    const QDateTime start = day.startOfDay();
    db::TransactionGuard tx(c);
    c.Execute("DELETE FROM Patient_Data..tbCensus WHERE CensusDate = ?", {start});
    const db::Recordset open = c.query(
        "SELECT p.IdNum AS IdNum, p.HospNum AS HospNum, m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName, "
        "p.RoomID AS RoomID, r.StationID AS StationID, p.AdmDate AS AdmDate, p.PatientType AS PatientType FROM Patient_Data..tbpatient p "
        "JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum LEFT JOIN Build_File..tbCoroom r ON r.RoomID = p.RoomID "
        "WHERE p.AdmDate < ? AND (p.BillingDate IS NULL OR p.BillingDate >= ?)",
        {start.addDays(1), start.addDays(1)});
    for (int i = 0; i < open.RecordCount(); ++i) {
        db::Params row{start};
        for (const char* column : {"IdNum", "HospNum", "PatientName", "RoomID", "StationID", "AdmDate", "PatientType"})
            row << open.value(i, column);
        c.Execute("INSERT INTO Patient_Data..tbCensus (CensusDate, IdNum, HospNum, PatientName, RoomID, StationID, AdmDate, PatientType) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  row);
    }
    tx.commit();
    return db::Recordset();
}

// The net of a line in centavos, as kNetSql gives it: the amount, net, discount type and
// department of the line (Null, number or numeric text).
qint64 centavos(const QVariant& v)
{
    return v.isNull() ? 0 : std::llround(v.toString().toDouble() * 100);
}

qint64 netCentavos(const db::Params& args)
{
    const QVariant amount = args.value(0), net = args.value(1);
    if (args.value(2).toString().trimmed().isEmpty() || args.value(3).toString() == "MD" || net.isNull())
        return centavos(amount);
    return centavos(net);
}

}  // namespace

void registerReportFunctions()
{
    // The two census entries read the same day's census.
    db::registerProcedure("Patient_Data..sp_adm_censusbystation", fillCensus);
    db::registerProcedure("Patient_Data..sp_adm_censusallpatient", fillCensus);
    db::backends::registerSqliteFunction("fn_DayAfter", 1, [](const db::backends::SqliteCall&, const db::Params& args) {
        return midnight(args.value(0), [](QDate d) { return d.addDays(1); });
    });
    db::backends::registerSqliteFunction("fn_DateOnly", 1, [](const db::backends::SqliteCall&, const db::Params& args) {
        return midnight(args.value(0), [](QDate d) { return d; });
    });
    db::backends::registerSqliteFunction("fn_MonthOnly", 1, [](const db::backends::SqliteCall&, const db::Params& args) {
        return midnight(args.value(0), [](QDate d) { return QDate(d.year(), d.month(), 1); });
    });
    db::backends::registerSqliteFunction("fn_NetAmount", 4, [](const db::backends::SqliteCall&, const db::Params& args) {
        return QVariant(double(netCentavos(args)) / 100);
    });
    db::backends::registerSqliteFunction("fn_Discount", 4, [](const db::backends::SqliteCall&, const db::Params& args) {
        return QVariant(double(centavos(args.value(0)) - netCentavos(args)) / 100);
    });
    // A year and a month number, as numbers or numeric text.
    db::backends::registerSqliteFunction("fn_MonthStart", 2, [](const db::backends::SqliteCall&, const db::Params& args) {
        bool yearOk = false, monthOk = false;
        const int year = args.value(0).toString().toDouble(&yearOk);
        const int month = args.value(1).toString().toDouble(&monthOk);
        if (args.value(0).isNull() || args.value(1).isNull() || !yearOk || !monthOk)
            return QVariant();
        return QVariant(QDate(year, 1, 1).addMonths(month - 1).startOfDay().toString("yyyy-MM-dd hh:mm:ss"));
    });
}

}  // namespace hospitaldb::tables
