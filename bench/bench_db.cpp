// What the database layer costs over a raw QSqlQuery on the same SQLite connection:
// a one-row select by key, and a procedure call doing the same select.
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/process.h"

namespace {

// Times the same keyed select three ways over this one shared connection: raw through its
// qtDatabase(), through query(), and through a registered procedure. setUp must fill it before any
// timing, and main must reset it by hand, because as a global it would otherwise outlive the
// temporary folder and the application object.
std::unique_ptr<db::Connection> g_conn;
constexpr int kRows = 5000;

void setUp(const QString& folder)
{
    settings::Values v;
    v.dataFolder = folder;
    g_conn = db::Connection::open(v);
    g_conn->executeDdl("CREATE TABLE Clinical_area.tbBench (RequestNum TEXT PRIMARY KEY, HospNum TEXT, Amount NUMERIC(19,4), Remarks TEXT)");
    // One transaction around all the inserts, since SQLite would otherwise commit each row on its
    // own.
    g_conn->BeginTrans();
    for (int i = 0; i < kRows; ++i)
        g_conn->Execute("INSERT INTO Clinical_area..tbBench (RequestNum, HospNum, Amount, Remarks) VALUES (?, ?, ?, ?)",
                        {QString::number(100000 + i), QString("H%1").arg(i), "125.5", "routine"});
    g_conn->CommitTrans();
    // The procedure forwards its parameters to the same select as kLayerSql, so what it costs
    // beyond queryOnce is the procedure call itself.
    db::registerProcedure("Clinical_area..sp_BenchFind", [](db::Connection& c, const db::Params& p) {
        return c.query("SELECT RequestNum, HospNum, Amount, Remarks FROM Clinical_area..tbBench WHERE RequestNum = ?", p);
    });
}

// 7919 shares no factor with 5000, so 5,000 successive values of i hit each row once in scattered
// order: i = 1 gives 102919, i = 2 gives 100838.
QString key(int i) { return QString::number(100000 + (i * 7919) % kRows); }

// Sent straight to SQLite, hence the single-dot name; the layer's text below uses the two-dot form
// and must otherwise stay identical for the ratio to mean anything.
const char* const kRawSql = "SELECT RequestNum, HospNum, Amount, Remarks FROM Clinical_area.tbBench WHERE RequestNum = ?";
const char* const kLayerSql = "SELECT RequestNum, HospNum, Amount, Remarks FROM Clinical_area..tbBench WHERE RequestNum = ?";

// Prepares afresh on every call and turns all four columns into text, the same reading that
// readAll does for the layer.
QString rawOnce(int i)
{
    QSqlQuery q(g_conn->qtDatabase());
    q.setForwardOnly(true);
    q.prepare(kRawSql);
    q.addBindValue(key(i));
    q.exec();
    q.next();
    QString r;
    for (int c = 0; c < 4; ++c)
        r = q.value(c).toString();
    return r;
}

QString readAll(const db::Recordset& rs)
{
    QString r;
    for (const char* c : {"RequestNum", "HospNum", "Amount", "Remarks"})
        r = rs.text(c);
    return r;
}

QString queryOnce(int i) { return readAll(g_conn->query(kLayerSql, {key(i)})); }
QString procOnce(int i) { return readAll(g_conn->proc("Clinical_area..sp_BenchFind", {key(i)})); }

// The function is a template argument, so each path gets its own benchmark; i restarts at 0
// whenever the library calls it again.
template <QString (*Once)(int)>
void Run(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Once(i++));
}

BENCHMARK(Run<rawOnce>)->Name("RawQSqlQuery")->MinTime(0.5);
BENCHMARK(Run<queryOnce>)->Name("LayerQuery")->MinTime(0.5);
BENCHMARK(Run<procOnce>)->Name("LayerProcedure")->MinTime(0.5);

// Best of five rounds, microseconds per call.
double perCall(QString (*once)(int))
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        // Two full passes over the 5,000 keys in each round.
        const int n = 10000;
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < n; ++k)
            benchmark::DoNotOptimize(once(k));
        best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::initProcess();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setUp(dir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Measured apart from the library's own runs, so the ratios are printed whatever benchmark
    // filter is given.
    const double raw = perCall(rawOnce), query = perCall(queryOnce), proc = perCall(procOnce);
    std::printf("\nOne-row select by key: raw %.2f us, layer %.2f us, ratio %.2f (goal <= 1.30)\n", raw, query, query / raw);
    std::printf("Procedure call:        raw %.2f us, layer %.2f us, ratio %.2f (goal <= 1.30)\n", raw, proc, proc / raw);
    benchmark::Shutdown();
    g_conn.reset();
    return 0;
}
