// A grouped report of 10,000 and of 20,000 detail rows on SQLite, painted into a PDF: the render
// time, the time of its query alone, and how the time grows with the rows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "platform/db/connection.h"
#include "platform/report/report.h"
#include "platform/settings.h"

namespace {

// Rows in the table, and the larger of the two measured sizes. Both sizes share the table:
// ChargeNo runs from 1 without gaps, so the limit ChargeNo <= 10000 selects exactly 10,000 rows.
constexpr int kRows = 20000;
// Gives 200 groups at 10,000 rows and 400 at 20,000, so headers, footers and subtotals grow in
// step with the details.
constexpr int kPerGroup = 50;

// The same select as in kReport's "details" query; change both together, or the query time no
// longer describes the query inside the render.
const char* const kSql =
    "SELECT ChargeNo, ExamName, PatientName, TranDate, Amount FROM Clinical_area..tbBenchCharge "
    "WHERE ChargeNo <= ? ORDER BY ExamName, ChargeNo";

// The rows arrive ordered by ExamName, the group key, so each group's charges are contiguous.
// MaxNo defaults to 0, which matches no charge, so every render has to set it.
const char* const kReport = R"({
  "format": "quarnelle-report/1",
  "title": "Benchmark charges",
  "style": "td { padding: 1px 3px; } .amount { text-align: right; }",
  "parameters": [{"name": "MaxNo", "type": "number", "default": 0}],
  "queries": [{"name": "details", "parameters": ["MaxNo"],
               "sql": "SELECT ChargeNo, ExamName, PatientName, TranDate, Amount FROM Clinical_area..tbBenchCharge WHERE ChargeNo <= ? ORDER BY ExamName, ChargeNo"}],
  "formats": {"Amount": "#,##0.00", "TranDate": "mm/dd/yyyy"},
  "groups": [{"key": "ExamName", "sums": ["Amount"], "counts": ["PatientName"],
              "header": "<p><b>{{ExamName}}</b>{{#continued}} (continued){{/continued}}</p>",
              "footer": "<table width='100%' cellspacing='0'><tr><td>{{RecordCount}} charges</td><td class='amount'><b>{{sum.Amount}}</b></td></tr></table>"}],
  "sums": ["Amount"],
  "layout": {
    "reportHeader": "<h2 align='center'>{{CompanyName}}</h2><p align='center'>{{title}}</p>",
    "pageHeader": "<table width='100%' cellspacing='0'><tr><td width='15%'><b>No.</b></td><td width='45%'><b>Patient</b></td><td width='20%'><b>Date</b></td><td class='amount'><b>Amount</b></td></tr></table><hr>",
    "details": "<table width='100%' cellspacing='0'><tr><td width='15%'>{{ChargeNo}}</td><td width='45%'>{{PatientName}}</td><td width='20%'>{{TranDate}}</td><td class='amount'>{{Amount}}</td></tr></table>",
    "pageFooter": "<hr><p align='right'>Page {{PageNumber}} of {{PageCount}}</p>",
    "reportFooter": "<hr><p align='right'><b>Grand total: {{sum.Amount}}</b></p>"
  }
})";

// Used by both the render and the query timings; main resets it before the temporary folder goes.
std::unique_ptr<db::Connection> g_conn;
QString g_pdf;

void setUp(const QString& folder)
{
    settings::Values v;
    v.backend = settings::Backend::SQLite;
    v.dataFolder = QDir(folder).filePath("data");
    v.programFolder = folder;
    v.reportPageSize = "Letter";
    // The override comes before any Report::open, which is given only a file name and no folder;
    // the definition is written to reports under programFolder.
    settings::override(v);
    QDir(folder).mkpath("reports");
    QFile f(QDir(folder).filePath("reports/BenchCharges.RPT"));
    f.open(QIODevice::WriteOnly);
    f.write(kReport);
    // Closing flushes the definition to disk before a render opens it.
    f.close();
    g_pdf = QDir(folder).filePath("bench.pdf");

    g_conn = db::Connection::open(v);
    g_conn->executeDdl(
        "CREATE TABLE Clinical_area.tbBenchCharge (ChargeNo INTEGER PRIMARY KEY, ExamName TEXT, PatientName TEXT, TranDate TEXT, "
        "Amount NUMERIC(19,4))");
    g_conn->BeginTrans();
    const QDateTime day(QDate(2024, 1, 1), QTime(0, 0));
    // Row 1 gets EXAM 0000 and 101.25, row 51 starts EXAM 0001, and row 20,000 falls in EXAM 0399.
    // The four-digit padding makes the text order of ExamName agree with the numeric order of the
    // groups. Amounts cycle between 100.25 and 999.25, and dates through 365 days from 1 January
    // 2024.
    for (int i = 1; i <= kRows; ++i)
        g_conn->Execute("INSERT INTO Clinical_area..tbBenchCharge (ChargeNo, ExamName, PatientName, TranDate, Amount) VALUES (?, ?, ?, ?, ?)",
                        {i, QString("EXAM %1").arg((i - 1) / kPerGroup, 4, 10, QChar('0')), QString("PATIENT %1, NAME").arg(i),
                         day.addDays(i % 365), QString::number(100 + i % 900) + ".25"});
    g_conn->CommitTrans();
}

// Opens the report anew each time, so the timing covers reading the definition, running its query,
// laying out the pages and writing the PDF. Each call writes to the same g_pdf path.
void renderOnce(int rows)
{
    auto r = report::Report::open("\\BenchCharges.RPT");
    r->setCompanyName("ST. QUARNELLE HOSPITAL");
    r->setParameterValues({rows});
    r->renderPdf(*g_conn, g_pdf);
    benchmark::DoNotOptimize(r->pageCount());
}

// The baseline: the same rows fetched with no report around them.
void queryOnce(int rows) { benchmark::DoNotOptimize(g_conn->query(kSql, {rows}).RecordCount()); }

void Render(benchmark::State& state)
{
    for (auto _ : state)
        renderOnce(int(state.range(0)));
}
void Query(benchmark::State& state)
{
    for (auto _ : state)
        queryOnce(int(state.range(0)));
}
// The iteration counts are fixed, so the library doesn't repeat these slow runs until a minimum
// time is reached.
BENCHMARK(Render)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Query)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Best of five rounds, seconds; the two sizes take turns so that a busy moment hits both.
struct Times {
    // Start values far above any real timing, so the first round always replaces them.
    double render10 = 1e9, render20 = 1e9, query10 = 1e9, query20 = 1e9;
};

// One wall-clock call, unaveraged; measure() filters the noise by keeping the smallest of its five
// rounds.
double seconds(void (*once)(int), int rows)
{
    const auto t0 = std::chrono::steady_clock::now();
    once(rows);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

Times measure()
{
    Times t;
    for (int round = 0; round < 5; ++round) {
        t.render10 = std::min(t.render10, seconds(renderOnce, 10000));
        t.render20 = std::min(t.render20, seconds(renderOnce, 20000));
        t.query10 = std::min(t.query10, seconds(queryOnce, 10000));
        t.query20 = std::min(t.query20, seconds(queryOnce, 20000));
    }
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when QApplication is constructed, so this has to come first; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setUp(dir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Runs after the library's benchmarks and independently of them, because the ratio needs both
    // sizes side by side.
    const Times t = measure();
    // One more render, untimed, only to learn the page count, which renderOnce doesn't hand back.
    auto pages = report::Report::open("\\BenchCharges.RPT");
    pages->setParameterValues({10000});
    pages->renderPdf(*g_conn, g_pdf);
    std::printf("\nGrouped report, %d rows a group, %d pages for 10,000 rows\n", kPerGroup, pages->pageCount());
    std::printf("10,000 rows: render %.2f s (goal <= 5 s), query alone %.3f s\n", t.render10, t.query10);
    std::printf("20,000 rows: render %.2f s, query alone %.3f s\n", t.render20, t.query20);
    // Time strictly proportional to the rows gives 2.00, so the goal leaves a tenth on top: 1.5 s
    // and 3.3 s would just reach 2.20. The goals are only printed; the exit code stays 0 either
    // way.
    std::printf("Ratio 20,000 / 10,000: %.2f (goal <= 2.2)\n", t.render20 / t.render10);
    benchmark::Shutdown();
    pages.reset();
    // Closes the database while its folder still exists; dir deletes the folder when main returns,
    // before globals are destroyed.
    g_conn.reset();
    return 0;
}
