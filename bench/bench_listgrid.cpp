// The cost of a list window's fill: a query of 100,000 rows alone, then the same query shown in
// the list grid (filled, shown, scrolled to the last row, painted). The goal is a fill that costs
// no more than the query itself: B <= 2 x A.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/widgets/listgrid.h"
#include "platform/process.h"

namespace {

constexpr int kRecords = 100000;
const char* const kQuery = "SELECT VisitNo, Patient, Fee, Seen, Remarks FROM tbBenchVisit ORDER BY VisitNo";

db::Connection* g_conn = nullptr;

// Text, number, timestamp and a column that is Null in every third row.
std::unique_ptr<db::Connection> openFilled(const QString& folder)
{
    settings::Values v;
    v.backend = settings::Backend::SQLite;
    v.dataFolder = folder;
    auto c = db::Connection::open(v);
    c->executeDdl("CREATE TABLE tbBenchVisit (VisitNo INTEGER PRIMARY KEY, Patient TEXT, Fee NUMERIC(19,4), "
                  "Seen TIMESTAMP, Remarks TEXT)");
    db::TransactionGuard t(*c);
    c->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO tbBenchVisit (VisitNo, Patient, Fee, Seen, Remarks) "
               "SELECT i, 'PATIENT ' || i, (i % 4000) * 0.25 + 0.5, "
               "datetime('2024-01-01 08:00:00', '+' || i || ' minutes'), "
               "CASE WHEN i % 3 = 0 THEN NULL ELSE 'seen at clinic ' || (i % 7) END FROM n",
               {kRecords});
    t.commit();
    return c;
}

void BM_Query(benchmark::State& state)
{
    for (auto _ : state) {
        const db::Recordset rs = g_conn->query(kQuery);
        if (rs.RecordCount() != kRecords)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

// fill_ms is the grid's share of each iteration, timed on its own: B - A alone drowns it in the
// query's own variation.
void BM_QueryFillShowScroll(benchmark::State& state)
{
    double fillSeconds = 0;
    for (auto _ : state) {
        widgets::ListGrid grdList;
        grdList.setObjectName("grdList");
        grdList.resize(900, 600);
        db::Recordset rs = g_conn->query(kQuery);
        QElapsedTimer t;
        t.start();
        grdList.setDataSource(std::move(rs));
        grdList.show();
        QApplication::processEvents();
        grdList.setTopRow(grdList.Rows() - 1);
        QApplication::processEvents();
        fillSeconds += double(t.nsecsElapsed()) / 1e9;
        if (grdList.Rows() != kRecords + 1 || grdList.TopRow() < grdList.Rows() - 100)
            state.SkipWithError("the grid did not fill or scroll");
    }
    state.counters["fill_ms"] = benchmark::Counter(fillSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QueryFillShowScroll)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

// The console report, plus the mean wall time of each benchmark for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            Total& t = m_totals[r.run_name.function_name];
            t.seconds += r.real_accumulated_time;
            t.iterations += double(r.iterations);
            if (const auto fill = r.counters.find("fill_ms"); fill != r.counters.end())
                t.fillMs += fill->second.value * double(r.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Mean wall time per iteration, and of the grid's share of it.
    double seconds(const std::string& name) const { return mean(name, &Total::seconds); }
    double fillSeconds(const std::string& name) const { return mean(name, &Total::fillMs) / 1e3; }

private:
    struct Total {
        double seconds = 0;
        double fillMs = 0;
        double iterations = 0;
    };
    double mean(const std::string& name, double Total::*field) const
    {
        const auto it = m_totals.find(name);
        return it == m_totals.end() || it->second.iterations == 0 ? 0 : it->second.*field / it->second.iterations;
    }
    std::map<std::string, Total> m_totals;
};

}  // namespace

int main(int argc, char** argv)
{
    platform::initProcess();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir dir;
    const auto conn = openFilled(dir.path());
    g_conn = conn.get();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double query = reporter.seconds("BM_Query");
    const double withGrid = reporter.seconds("BM_QueryFillShowScroll");
    const double fill = reporter.fillSeconds("BM_QueryFillShowScroll");
    if (query > 0 && withGrid > 0) {
        std::printf("\nA query %.1f ms; B query + fill/show/scroll %.1f ms (B/A = %.3f); the grid's share of B %.1f ms\n",
                    query * 1e3, withGrid * 1e3, withGrid / query, fill * 1e3);
        std::printf("fill cost / query time = %.3f (goal <= 1, i.e. B <= 2 x A): %s\n", fill / query,
                    fill <= query && withGrid <= 2 * query ? "met" : "NOT met");
    }
    g_conn = nullptr;
    return 0;
}
