// The Daily Summary of Charges' queries for one day, on a database holding 1,000 and then 100,000
// requests spread over the days before it (a thousand a day): the time per run and the ratio
// between the sizes. SQLite always; PostgreSQL when QUARNELLE_BENCH_PG names a server.
#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "bench_backends.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"
#include "platform/process.h"
#include "platform/report/report.h"
#include "platform/session.h"
#include "platform/settings.h"

namespace {

const QDate kDay(2024, 3, 4);

// Requests from..to, a thousand a day going back from the day before kDay, as the saves write
// them: every other one a senior citizen out-patient's with its discount and net, the others
// in-patients' without a net; the report reads both through the shared net definition.
void fill(db::Connection& c, int from, int to)
{
    const QString n = "WITH RECURSIVE n(i) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER)) ";
    db::TransactionGuard tx(c);
    for (int first = from; first <= to; first += 1000) {
        const int last = std::min(to, first + 999);
        const QDateTime at(kDay.addDays(-1 - (first - 1) / 1000), QTime(10, 0));
        c.Execute("INSERT INTO Clinical_area..tbQuarnMaster (requestnum, HospNum, idnum, ItemID, Amount, DiscountType, NetAmount, PatientType, "
                  "Refnum, UserID, Quantity, RevenueID, Description, requeststatus, TransDate) " + n +
                      "SELECT 'B' || CAST(i AS TEXT), 'H' || CAST(i % 5000 AS TEXT), 'A' || CAST(i % 20000 AS TEXT), '1', 450, "
                      "CASE WHEN i % 2 = 0 THEN 'SM' END, CASE WHEN i % 2 = 0 THEN 360 END, CASE WHEN i % 2 = 0 THEN 'O' ELSE 'I' END, "
                      "'CB' || CAST(i / 10 AS TEXT), 'CLERK1', 1, 'QN', '12-LEAD ECG', 'W', ? FROM n",
                  {first, last, at});
    }
    tx.commit();
}

// The day's own fifty requests, on ten slips.
void fillDay(db::Connection& c)
{
    for (int i = 0; i < 50; ++i)
        c.Execute("INSERT INTO Clinical_area..tbQuarnMaster (requestnum, HospNum, idnum, ItemID, Amount, DiscountType, NetAmount, PatientType, "
                  "Refnum, UserID, Quantity, RevenueID, Description, requeststatus, TransDate) VALUES (?, ?, ?, '1', 450, ?, ?, ?, ?, 'CLERK1', 1, "
                  "'QN', '12-LEAD ECG', 'W', ?)",
                  {QString("D%1").arg(i), "100231", "2400117", i % 2 ? QVariant() : QVariant("SM"), i % 2 ? QVariant() : QVariant(360),
                   i % 2 ? "I" : "O", QString("CD%1").arg(i / 5), QDateTime(kDay, QTime(8, i))});
}

// Milliseconds per run of the report's queries, the best of three rounds of `runs` runs.
double timeRuns(db::Connection& c, int runs)
{
    double best = 1e12;
    for (int round = 0; round < 3; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < runs; ++i) {
            std::unique_ptr<report::Report> r = report::Report::open("\\DailySummaryofCharges.rpt");
            const QString day = kDay.toString("MM/dd/yyyy");
            r->setParameterValues({day, "ST. QUARNELLE HOSPITAL", "1 HOSPITAL ROAD", "REYES, MARIA LOURDES", "QUARNELLE SECTION", day});
            r->run(c);
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / runs);
    }
    return best;
}

void run(const char* name, const settings::Values& values)
{
    settings::override(values);
    std::shared_ptr<db::Connection> conn = db::Connection::open(values);
    hospitaldb::prepare(*conn);
    fillDay(*conn);
    fill(*conn, 1, 1000);
    timeRuns(*conn, 3);  // warm-up
    const double small = timeRuns(*conn, 30);
    fill(*conn, 1001, 100000);
    timeRuns(*conn, 3);
    const double large = timeRuns(*conn, 30);
    std::printf("%-10s Daily Summary of Charges: %8.2f ms with 1,000 requests, %8.2f ms with 100,000; ratio %.2f (goal <= 1.50)\n",
                name, small, large, large / small);
    std::fflush(stdout);
    session::reset();
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBothBackends(argc, argv, "qn_bench", run);
}
